// Counted byte buffers, used to carry UTF-16LE text (two bytes per code unit,
// low byte first, no byte-order mark) to and from the regular-expression engine.
#ifndef VELMORA_REGEX_BYTES_H
#define VELMORA_REGEX_BYTES_H

#include <cstdint>
#include <vector>

#include "text/Text.h"

// An owned byte buffer. The default one is the empty Bytes (length 0).
class Bytes {
public:
    Bytes() = default;
    explicit Bytes(std::vector<unsigned char> data) : data_(std::move(data)) {}

    const unsigned char* Data() const { return data_.data(); }
    unsigned char* Data() { return data_.data(); }
    int32_t Length() const { return static_cast<int32_t>(data_.size()); }

private:
    std::vector<unsigned char> data_;
};

// n zero bytes; the empty Bytes when n is 0 or less.
Bytes BlankBytes(int32_t n);

// The number of data bytes; 0 for the empty Bytes.
int32_t BytesLength(const Bytes& bytes);

// The data before the first zero byte (or all of it), as a text; no conversion.
Text BytesAsText(const Bytes& bytes);

// The text's UTF-16LE code units from code page 936, the terminating zero unit
// included: the empty text gives the two bytes of one zero unit.
Bytes TextToUtf16(TextRef text);

// The size in code page 936 bytes of the first `units` code units (no more than
// there are), converted exactly as Utf16ToText converts them.
int32_t Utf16PrefixSizeIn936(const Bytes& utf16, int32_t units);

// UTF-16LE code units back to code page 936, as every text crosses back
// (ConvertTo936: a letter and its combining mark become the accented letter,
// a character the code page lacks becomes "?"): an odd last byte is ignored,
// and a zero unit ends the text.
Text Utf16ToText(const Bytes& utf16);

#endif
