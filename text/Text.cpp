/*
 * Stores, searches, cuts and joins byte strings in which a byte of 0x80 or above opens a two-byte
 * character. Searches step by whole characters, so a trail byte that happens to equal an ASCII
 * letter is not taken for a match. Positions passed to and returned by the search and cut
 * functions are 1-based byte positions, with -1 for no match, while the string_view helpers use
 * 0-based offsets. Built strings go through Text::Adopt, which applies the same NulPosition cut as
 * the view constructor.
 */
#include "text/Text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

Text::Text(const char* bytes) : bytes_(bytes ? bytes : "") {}

Text::Text(std::string_view bytes) : bytes_(bytes.substr(0, NulPosition(bytes))) {}

// Takes over the string's buffer by move, so a result that was just built is not copied again.
Text Text::Adopt(std::string bytes) {
    Text t;
    t.bytes_ = std::move(bytes);
    t.bytes_.resize(NulPosition(t.bytes_));
    return t;
}

// Returns the first offset at or after `from` that holds `a` or `b`, or bytes.size() if there is
// none, also when `from` lies past the end.
std::size_t FindEitherByte(std::string_view bytes, std::size_t from, char a, char b) {
    constexpr uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
    // Whether a byte of `word` is `byte`: it is zero in word ^ byte.
    const auto holds = [](uint64_t word, char byte) {
        const uint64_t x = word ^ (kOnes * static_cast<unsigned char>(byte));
        // Nonzero exactly when some byte of x is zero. A borrow can also flag bytes above a real
        // zero, so this tells whether there is a match but not where; the byte loop below finds
        // the place.
        return ((x - kOnes) & ~x & kHighs) != 0;
    };
    std::size_t at = from;
    for (; at + 8 <= bytes.size(); at += 8) {
        uint64_t word;
        // memcpy because the offset need not be aligned for a uint64_t.
        std::memcpy(&word, bytes.data() + at, 8);
        if (holds(word, a) || holds(word, b)) break;
    }
    while (at < bytes.size() && bytes[at] != a && bytes[at] != b) ++at;
    return std::min(at, bytes.size());
}

namespace {

bool IsLeadByte(unsigned char b) { return b >= 0x80; }

unsigned char FoldAscii(unsigned char b) { return (b >= 'a' && b <= 'z') ? b - 'a' + 'A' : b; }

bool BytesEqual(const unsigned char* a, const unsigned char* b, int32_t n, bool ignoreCase) {
    if (!ignoreCase) return std::memcmp(a, b, static_cast<std::size_t>(n)) == 0;
    for (int32_t i = 0; i < n; ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    }
    return true;
}

// Width of the character that starts at `offset`: 2 for a lead byte, else 1.
int32_t CharWidth(const unsigned char* bytes, int32_t offset) { return IsLeadByte(bytes[offset]) ? 2 : 1; }

// Turns a 1-based start into a 0-based offset; 0 and negative starts mean the beginning.
int32_t StartOffset(int32_t start) { return start < 1 ? 0 : start - 1; }

}  // namespace

int32_t TextLength(TextRef text) { return text.Length(); }

int CompareText(TextRef a, TextRef b) {
    const int c = a.View().compare(b.View());  // char_traits<char> compares as unsigned char
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

Text ConcatText(std::initializer_list<TextRef> parts) {
    std::size_t total = 0;
    for (const TextRef& p : parts) total += p.View().size();
    std::string joined(total, '\0');
    char* out = joined.data();
    for (const TextRef& p : parts) {
        // An empty view may have a null data pointer, which memcpy does not accept even for zero
        // bytes.
        if (p.View().empty()) continue;
        std::memcpy(out, p.View().data(), p.View().size());
        out += p.View().size();
    }
    return Text::Adopt(std::move(joined));
}

// The start check comes first, so an empty text gives -1 even for an empty `sub`. With bytes 81 41
// 41 and `sub` "A", the scan steps from offset 0 to 2 and returns 3, passing over the trail byte
// 41.
int32_t FindText(TextRef text, TextRef sub, int32_t start, bool ignoreCase) {
    const int32_t length = text.Length();
    const int32_t b = StartOffset(start);
    if (b >= length) return -1;
    const int32_t n = sub.Length();
    if (n == 0) return 1;
    const unsigned char* bytes = text.Bytes();
    // A lead byte in last place moves `at` to length + 1; the difference is then negative and the
    // loop ends.
    for (int32_t at = b; length - at >= n; at += CharWidth(bytes, at)) {
        if (BytesEqual(bytes + at, sub.Bytes(), n, ignoreCase)) return at + 1;
    }
    return -1;
}

Text TextMid(TextRef text, int32_t start, int32_t length) {
    const int32_t total = text.Length();
    if (start < 1 || start > total || length < 1) return Text();
    // Clamping against what is left avoids computing start + length, which could overflow. With
    // total 5, start 4 and length 10, available is 2 and two bytes are taken.
    const int32_t available = total - start + 1;
    const int32_t take = length < available ? length : available;
    return Text(text.View().substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(take)));
}

// Bytes before `start` are kept, and inserted replacements are not scanned again. A count of 0
// changes nothing. "aaaa" with "aa" to "b", start 2, count 1 gives "aba".
Text ReplaceSubtext(TextRef text, TextRef sub, TextRef replacement, int32_t start, int32_t count,
                    bool caseSensitive) {
    const int32_t length = text.Length();
    const int32_t n = sub.Length();
    const int32_t b = StartOffset(start);
    if (length == 0 || n == 0 || b >= length || count == 0) return Text(text.View());

    const unsigned char* bytes = text.Bytes();
    std::string out(text.View().substr(0, static_cast<std::size_t>(b)));
    int32_t left = count;  // negative: no limit
    int32_t at = b;
    while (length - at >= n) {
        if (BytesEqual(bytes + at, sub.Bytes(), n, !caseSensitive)) {
            out.append(replacement.View());
            at += n;
            if (left > 0 && --left == 0) break;
        } else {
            // Clamped so that a lead byte in last place cannot push `at` past the end, where the
            // final substr would throw.
            const int32_t width = std::min(CharWidth(bytes, at), length - at);
            out.append(text.View().substr(static_cast<std::size_t>(at), static_cast<std::size_t>(width)));
            at += width;
        }
    }
    out.append(text.View().substr(static_cast<std::size_t>(at)));
    return Text::Adopt(std::move(out));
}

Text TextBetween(TextRef text, TextRef left, TextRef right, int32_t start, bool ignoreCase) {
    const Text leftMarker = ReplaceSubtext(left, kQuoteMarker, kDoubleQuote, 0, -1, true);
    const Text rightMarker = ReplaceSubtext(right, kQuoteMarker, kDoubleQuote, 0, -1, true);
    int32_t p = FindText(text, leftMarker, start, ignoreCase);
    // Moves from the start of the left marker to the first byte after it. For "a[bc]d" with "["
    // and "]", p becomes 3 and q is 5, so two bytes from position 3 give "bc".
    if (p != -1) p += leftMarker.Length();
    const int32_t q = FindText(text, rightMarker, p, ignoreCase);
    if (p == -1 || q == -1) return Text();
    return TextMid(text, p, q - p);
}

namespace {

// Width of the character at `at` (CharWidthAt); `blank` tells whether it is a
// space, a tab or an ideographic space.
std::size_t CharAt(std::string_view bytes, std::size_t at, bool& blank) {
    const std::size_t width = CharWidthAt(bytes, at);
    blank = bytes[at] == ' ' || bytes[at] == '\t' || bytes.substr(at, width) == std::string_view(kIdeographicSpace);
    return width;
}

}  // namespace

Text TrimBlanks(TextRef text) { return Text(TrimBlanksOf(text.View())); }

// Scans forward over the whole input because a byte seen from the end could be a trail byte. The
// result points into `bytes`, so that storage must outlive it.
std::string_view TrimBlanksOf(std::string_view bytes) {
    // These values make first < end false when no non-blank character is found, which yields an
    // empty view.
    std::size_t first = bytes.size(), end = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        bool blank = false;
        const std::size_t width = CharAt(bytes, at, blank);
        if (!blank) {
            first = std::min(first, at);
            end = at + width;
        }
        at += width;
    }
    return first < end ? bytes.substr(first, end - first) : std::string_view();
}

// Unlike trimming, this also accepts carriage returns and line feeds; empty text counts as blank.
bool IsBlankText(TextRef text) {
    const std::string_view bytes = text.View();
    for (std::size_t at = 0; at < bytes.size();) {
        bool blank = false;
        const std::size_t width = CharAt(bytes, at, blank);
        if (!blank && bytes[at] != '\r' && bytes[at] != '\n') return false;
        at += width;
    }
    return true;
}

std::size_t SkipBlanks(std::string_view bytes, std::size_t at) {
    while (at < bytes.size()) {
        bool blank = false;
        const std::size_t width = CharAt(bytes, at, blank);
        if (!blank) break;
        at += width;
    }
    return at;
}

// Truncates toward zero, so -2.7 gives -2. NaN gives 0, and infinities end up at the limits.
int32_t RealToInt(double value) {
    if (std::isnan(value)) return 0;
    const double t = std::trunc(value);
    // The range must be checked before the cast, since converting an out-of-range double to an
    // integer is undefined behavior.
    if (t <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (t >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(t);
}
