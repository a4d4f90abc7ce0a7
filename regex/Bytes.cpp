#include "regex/Bytes.h"

#include <windows.h>

namespace {

constexpr UINT kCodePage936 = 936;

// WideCharToMultiByte to code page 936 with precomposition; with no buffer it
// answers the size the conversion needs.
int ConvertTo936(const Bytes& utf16, int units, char* out, int size) {
    return WideCharToMultiByte(kCodePage936, WC_COMPOSITECHECK, reinterpret_cast<const wchar_t*>(utf16.Data()),
                               units, out, size, nullptr, nullptr);
}

}  // namespace

Bytes BlankBytes(int32_t n) {
    if (n <= 0) return Bytes();
    return Bytes(std::vector<unsigned char>(static_cast<std::size_t>(n), 0));
}

int32_t BytesLength(const Bytes& bytes) { return bytes.Length(); }

Text BytesAsText(const Bytes& bytes) {
    const char* data = reinterpret_cast<const char*>(bytes.Data());
    return Text(std::string_view(data, static_cast<std::size_t>(bytes.Length())));
}

// Converts the given bytes and writes the zero unit itself, so that no copy of
// a large text is needed just to terminate it (a Text holds no NUL anyway).
Bytes TextToUtf16(TextRef text) {
    const int length = text.Length();
    const char* bytes = text.View().data();
    const int units = length == 0 ? 0 : MultiByteToWideChar(kCodePage936, 0, bytes, length, nullptr, 0);
    if (units < 0 || (length > 0 && units == 0)) return Bytes();
    Bytes utf16 = BlankBytes((units + 1) * 2);  // zero-filled: the terminator is already there
    if (units > 0) {
        MultiByteToWideChar(kCodePage936, 0, bytes, length, reinterpret_cast<wchar_t*>(utf16.Data()), units);
    }
    return utf16;
}

// WideCharToMultiByte is asked for the exact units given (no -1), so its size
// answer has no terminator; BlankBytes adds none either, and BytesAsText stops
// at the first zero byte, which is where a U+0000 in the input ends the text.
Text Utf16ToText(const Bytes& utf16) {
    const int units = BytesLength(utf16) / 2;
    if (units == 0) return Text();
    const int size = ConvertTo936(utf16, units, nullptr, 0);
    Bytes buffer = BlankBytes(size);
    if (size > 0) ConvertTo936(utf16, units, reinterpret_cast<char*>(buffer.Data()), size);
    return BytesAsText(buffer);
}

int32_t Utf16PrefixSizeIn936(const Bytes& utf16, int32_t units) {
    const int32_t available = BytesLength(utf16) / 2;
    const int32_t count = units < available ? units : available;
    return count <= 0 ? 0 : ConvertTo936(utf16, count, nullptr, 0);
}
