#include "win/Wide.h"

#include <windows.h>

#include <algorithm>
#include <climits>

namespace {

constexpr UINT kCodePage936 = 936;
// No best fit: the system would otherwise take a character the code page
// lacks for one that looks like it ("(²³¹)" would read "(231)").
constexpr DWORD kTo936Flags = WC_NO_BEST_FIT_CHARS;

// Whether the unit is a combining mark that can follow a base character: the
// combining blocks, and the kana voicing marks. Only such a mark lets the
// system compose two characters into one; the accented letters and voiced
// kana of code page 936 are all made with one of them.
bool IsCombiningMark(wchar_t unit) {
    return (unit >= 0x0300 && unit <= 0x036F) || (unit >= 0x1AB0 && unit <= 0x1AFF) ||
           (unit >= 0x1DC0 && unit <= 0x1DFF) || (unit >= 0x20D0 && unit <= 0x20FF) ||
           (unit >= 0xFE20 && unit <= 0xFE2F) || unit == 0x3099 || unit == 0x309A;
}

// Composing looks at every character, which makes the conversion several
// times slower; a text without a combining mark (a paste of a member page, as
// good as always) comes out the same without it.
DWORD To936Flags(bool composable) { return composable ? kTo936Flags | WC_COMPOSITECHECK : kTo936Flags; }

int To936(std::wstring_view wide, DWORD flags, char* out, int size) {
    return WideCharToMultiByte(kCodePage936, flags, wide.data(), static_cast<int>(wide.size()), out, out ? size : 0,
                               nullptr, nullptr);
}

}  // namespace

// Both conversions answer 0 for no input and for a failure; with no output
// buffer they answer the size the conversion needs.
int ConvertFrom936(std::string_view bytes, wchar_t* out, int capacity) {
    if (bytes.empty()) return 0;
    return MultiByteToWideChar(kCodePage936, 0, bytes.data(), static_cast<int>(bytes.size()), out,
                               out ? capacity : 0);
}

int ConvertTo936(std::wstring_view wide, char* out, int size) {
    if (wide.empty()) return 0;
    return To936(wide, To936Flags(std::any_of(wide.begin(), wide.end(), IsCombiningMark)), out, size);
}

std::wstring WideFrom936(TextRef text) {
    const int units = ConvertFrom936(text.View(), nullptr, 0);
    if (units <= 0) return std::wstring();
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    ConvertFrom936(text.View(), wide.data(), units);
    return wide;
}

Text TextFromWide(std::wstring_view wide) {
    wide = wide.substr(0, static_cast<std::size_t>(std::find(wide.begin(), wide.end(), L'\0') - wide.begin()));
    if (wide.empty()) return Text();
    // One conversion, into a buffer of the most bytes it can write: one for an
    // ASCII unit, two for any other (code page 936 has no longer character).
    // Asking the system for the size instead would convert the whole text
    // twice, and a pasted member page is most of what a click reads. The same
    // pass over the units sees whether any asks for composing.
    std::size_t capacity = 0;
    bool composable = false;
    for (const wchar_t unit : wide) {
        capacity += unit < 0x80 ? 1 : 2;
        composable = composable || IsCombiningMark(unit);
    }
    std::string bytes(capacity, '\0');
    const int size = To936(wide, To936Flags(composable), bytes.data(),
                           static_cast<int>(std::min<std::size_t>(capacity, INT_MAX)));
    bytes.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    return Text::Adopt(std::move(bytes));
}
