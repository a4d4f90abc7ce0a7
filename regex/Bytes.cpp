#include "regex/Bytes.h"

#include "win/Wide.h"

namespace {

// The first `units` code units of the UTF-16LE bytes.
std::wstring_view Units(const Bytes& utf16, int units) {
    return std::wstring_view(reinterpret_cast<const wchar_t*>(utf16.Data()), static_cast<std::size_t>(units));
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
    const int units = ConvertFrom936(text.View(), nullptr, 0);
    if (units < 0 || (text.Length() > 0 && units == 0)) return Bytes();
    Bytes utf16 = BlankBytes((units + 1) * 2);  // zero-filled: the terminator is already there
    if (units > 0) ConvertFrom936(text.View(), reinterpret_cast<wchar_t*>(utf16.Data()), units);
    return utf16;
}

// The conversion is asked for exactly the units given, so its size answer has
// no terminator; BlankBytes adds none either, and BytesAsText stops at the
// first zero byte, which is where a U+0000 in the input ends the text.
Text Utf16ToText(const Bytes& utf16) {
    const std::wstring_view units = Units(utf16, BytesLength(utf16) / 2);
    const int size = ConvertTo936(units, nullptr, 0);
    Bytes buffer = BlankBytes(size);
    if (size > 0) ConvertTo936(units, reinterpret_cast<char*>(buffer.Data()), size);
    return BytesAsText(buffer);
}

int32_t Utf16PrefixSizeIn936(const Bytes& utf16, int32_t units) {
    const int32_t available = BytesLength(utf16) / 2;
    const int32_t count = units < available ? units : available;
    return count <= 0 ? 0 : ConvertTo936(Units(utf16, count), nullptr, 0);
}
