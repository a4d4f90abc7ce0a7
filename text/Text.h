// Byte strings in code page 936 and the operations the whole program uses on them.
//
// A Text is a NUL-terminated byte string. A byte of 0x80 or above opens a
// double-byte character and the byte after it belongs to that character, so the
// searching operations step over such characters whole. Lengths and positions
// count bytes; positions are 1-based and -1 means "not found". A Text always
// holds a string, the default one the empty text; where a text is only read
// (TextRef), a null pointer counts as the empty text.
#ifndef VELMORA_TEXT_TEXT_H
#define VELMORA_TEXT_TEXT_H

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// An owned Text. Every operation that yields a text returns a new one, owned by
// the caller; copying copies the bytes.
class Text {
public:
    Text() = default;
    // Takes the bytes up to the first NUL; a null pointer gives the empty text.
    Text(const char* bytes);  // NOLINT(google-explicit-constructor): literals are texts
    // Takes the bytes up to the first NUL (a Text never holds one).
    explicit Text(std::string_view bytes);
    // Takes over a buffer without copying it; it is cut at its first NUL.
    static Text Adopt(std::string bytes);

    // Never null: the empty text reads as "".
    const char* CStr() const { return bytes_.c_str(); }
    std::string_view View() const { return bytes_; }
    int32_t Length() const { return static_cast<int32_t>(bytes_.size()); }
    bool IsEmpty() const { return bytes_.empty(); }

    friend bool operator==(const Text& a, const Text& b) { return a.bytes_ == b.bytes_; }

private:
    std::string bytes_;
};

// The place of the first byte `a` or `b` at or after `from` in `bytes`, or
// their size when there is none; eight bytes at a time (a member page is a
// large text, and the system's own search is not always quick). A byte below
// 0x40 found this way stands where it is in code page 936 text.
std::size_t FindEitherByte(std::string_view bytes, std::size_t from, char a, char b);

// The place of the first NUL byte in `bytes`, or their size when they hold none.
inline std::size_t NulPosition(std::string_view bytes) { return FindEitherByte(bytes, 0, '\0', '\0'); }

// A read-only view of a text argument: a Text, a literal, or a raw pointer that
// may be null (then it is the empty text). It never owns anything.
class TextRef {
public:
    TextRef() = default;
    TextRef(const Text& t) : view_(t.View()) {}                        // NOLINT
    TextRef(const char* s) : view_(s ? std::string_view(s) : std::string_view()) {}  // NOLINT
    explicit TextRef(std::string_view v) : view_(v.substr(0, NulPosition(v))) {}

    std::string_view View() const { return view_; }
    const unsigned char* Bytes() const { return reinterpret_cast<const unsigned char*>(view_.data()); }
    int32_t Length() const { return static_cast<int32_t>(view_.size()); }

private:
    std::string_view view_;
};

// The quote marker: stands for one double quote (byte 22) in the markers of
// TextBetween and, when asked for, in regular-expression patterns.
// Written as bytes so that the text layer needs no source-to-936 conversion
// from the compiler: "#" and 引号 in code page 936.
inline constexpr char kQuoteMarker[] = "#\xD2\xFD\xBA\xC5";
inline constexpr char kDoubleQuote[] = "\"";
// The ideographic space (U+3000) in code page 936.
inline constexpr char kIdeographicSpace[] = "\xA1\xA1";

// Literals joined at compile time into one NUL-terminated constant, for the
// constant texts made of named parts:
//   inline constexpr auto kSuffix = JoinLiterals("@", MemberMailDomain, "\r\n");
//   ConcatText(digits, kSuffix.data());
template <std::size_t... N>
constexpr std::array<char, (N + ...) - sizeof...(N) + 1> JoinLiterals(const char (&... parts)[N]) {
    std::array<char, (N + ...) - sizeof...(N) + 1> joined{};
    std::size_t at = 0;
    ((std::copy_n(parts, N - 1, joined.begin() + static_cast<std::ptrdiff_t>(at)), at += N - 1), ...);
    return joined;
}

// Number of bytes before the terminator; 0 for the empty text and a null pointer.
int32_t TextLength(TextRef text);

// Byte-wise unsigned comparison, no case folding and no locale: -1, 0 or 1.
// A shorter text that is a prefix of the other sorts first; a null pointer
// equals "".
int CompareText(TextRef a, TextRef b);

// All parts joined in order; an empty part (or a null pointer) adds nothing.
// Allocates once, at the exact size.
Text ConcatText(std::initializer_list<TextRef> parts);
template <class... Parts>
Text ConcatText(const Parts&... parts) { return ConcatText({TextRef(parts)...}); }

// 1-based position of the first occurrence of `sub` at or after `start`
// (below 1 means from the first byte), stepping over double-byte characters
// whole; -1 when there is none. An empty `sub` is found at 1 whenever any byte
// is searched. Case folding, when asked for, is ASCII only and byte by byte.
int32_t FindText(TextRef text, TextRef sub, int32_t start = 0, bool ignoreCase = false);

// Up to `length` bytes from 1-based `start`; the empty text when `start` is
// outside the text or `length` is below 1. May cut a double-byte character.
Text TextMid(TextRef text, int32_t start, int32_t length);

// `text` with occurrences of `sub` replaced, left to right, never overlapping and
// never searched again. `start` below 1 means the first byte; `count` below 0
// means all, 0 means none. An empty `sub` gives an unchanged copy.
Text ReplaceSubtext(TextRef text, TextRef sub, TextRef replacement = {}, int32_t start = 0,
                    int32_t count = -1, bool caseSensitive = true);

// The bytes between the first `left` marker at or after `start` and the first
// `right` marker after it; the empty text when either is missing. The quote
// marker in either marker stands for a double quote.
Text TextBetween(TextRef text, TextRef left, TextRef right, int32_t start = 0,
                 bool ignoreCase = false);

// The width in bytes of the character that starts at byte `at` of code page
// 936 text: 2 for a lead byte with a byte after it, else 1 (a lead byte cut
// short at the end of the text stands alone). Stepping by it reads the text
// character by character, never taking a second byte for a character's start.
// Inline, as DigitAt: the readers of a large paste step through every
// character with them.
inline std::size_t CharWidthAt(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]) >= 0x80 && at + 1 < bytes.size() ? 2 : 1;
}

// The digit (as an ASCII digit) that the character at byte `at`, a
// character's start, is, or 0 when it is none: an ASCII digit, or a
// full-width one (A3 B0 to A3 B9 in code page 936). `width` receives the
// character's width in bytes (CharWidthAt).
inline char DigitAt(std::string_view bytes, std::size_t at, std::size_t& width) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    width = CharWidthAt(bytes, at);
    if (lead >= '0' && lead <= '9') return static_cast<char>(lead);
    if (width == 2 && lead == 0xA3) {
        const auto trail = static_cast<unsigned char>(bytes[at + 1]);
        if (trail >= 0xB0 && trail <= 0xB9) return static_cast<char>('0' + (trail - 0xB0));
    }
    return 0;
}

// The text without the blanks at its start and end: spaces, tabs and
// ideographic spaces (A1 A1 in code page 936), found character by character,
// so the second byte of a character is never taken for part of a blank.
// Blanks inside the text stay; a text of blanks alone gives the empty text.
Text TrimBlanks(TextRef text);
// The same, as a part of the bytes given.
std::string_view TrimBlanksOf(std::string_view bytes);

// Hands each part of the text between `separator` bytes to `visit`, in
// order (n separators make n + 1 parts, empty ones among them), until
// `visit` returns true. The separator is a byte below 0x40 (a tab, a line
// feed), which is never the second byte of a character.
template <class Visit>
void ForEachPart(std::string_view text, char separator, Visit&& visit) {
    for (std::size_t start = 0;;) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (visit(text.substr(start, end - start)) || end == text.size()) return;
        start = end + 1;
    }
}

// Hands each line of the text to `visit`, without its line break (LF or
// CR LF), until `visit` returns true.
template <class Visit>
void ForEachLine(std::string_view text, Visit&& visit) {
    ForEachPart(text, '\n', [&](std::string_view line) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return visit(line);
    });
}

// Whether the text holds nothing but blanks (as TrimBlanks has them) and line
// breaks (CR, LF); true for the empty text.
bool IsBlankText(TextRef text);

// The byte position after the blanks (as TrimBlanks has them) that start at
// byte `at`, a character's start; `at` itself when none does.
std::size_t SkipBlanks(std::string_view bytes, std::size_t at);

// A real position or count as an integer: truncated toward zero (2.9 gives 2,
// -2.9 gives -2); NaN gives 0 and values beyond the 32-bit range are clamped.
int32_t RealToInt(double value);

#endif
