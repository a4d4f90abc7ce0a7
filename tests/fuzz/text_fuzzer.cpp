// Fuzzes the text utilities with arbitrary bytes, lone lead bytes and start
// positions and counts anywhere in the 32-bit range, against plain reference
// versions written for clarity rather than speed.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "text/Text.h"

namespace {

// Text is built from c_str(), which ends at the first zero byte, so the reference strings must end
// there too. Without a zero byte, find gives npos and the whole string stays.
std::string Cut(std::string s) { return s.substr(0, s.find('\0')); }

unsigned char Fold(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; }

// Offsets at which a character begins, from `from` on (a lead byte takes the
// byte after it along).
std::vector<int64_t> CharStarts(const std::string& s, int64_t from) {
    // The walk trusts `from` to be a character start. For bytes 41 B0 42 43 it gives 0, 1, 3 from
    // 0, but 2, 3 from 2. A lead byte in last place steps past the end, which just ends the loop.
    std::vector<int64_t> starts;
    for (int64_t i = from; i < static_cast<int64_t>(s.size());
         i += static_cast<unsigned char>(s[static_cast<std::size_t>(i)]) >= 0x80 ? 2 : 1) {
        starts.push_back(i);
    }
    return starts;
}

// Compares byte by byte, so with ignoreCase the second byte of a pair is folded as well. The
// length test keeps every index inside `s`.
bool EqualAt(const std::string& s, int64_t at, const std::string& sub, bool ignoreCase) {
    if (at + static_cast<int64_t>(sub.size()) > static_cast<int64_t>(s.size())) return false;
    for (std::size_t k = 0; k < sub.size(); ++k) {
        unsigned char a = static_cast<unsigned char>(s[static_cast<std::size_t>(at) + k]);
        unsigned char b = static_cast<unsigned char>(sub[k]);
        if (ignoreCase) { a = Fold(a); b = Fold(b); }
        if (a != b) return false;
    }
    return true;
}

// Turns a 1-based start into a 0-based offset: 3 gives 2, and 0 or any negative value gives 0.
int64_t Offset(int32_t start) { return start < 1 ? 0 : static_cast<int64_t>(start) - 1; }

// The order of the tests matters: a start past the end gives -1 even for an empty `sub`, which
// otherwise gives 1 whatever the start.
int32_t RefFind(const std::string& s, const std::string& sub, int32_t start, bool ignoreCase) {
    const int64_t b = Offset(start);
    if (b >= static_cast<int64_t>(s.size())) return -1;
    if (sub.empty()) return 1;
    for (const int64_t at : CharStarts(s, b)) {
        if (EqualAt(s, at, sub, ignoreCase)) return static_cast<int32_t>(at + 1);
    }
    return -1;
}

// Unlike in RefFind, a start below 1 gives an empty result. substr clamps a length that runs past
// the end.
std::string RefMid(const std::string& s, int32_t start, int32_t length) {
    if (start < 1 || start > static_cast<int64_t>(s.size()) || length < 1) return "";
    return s.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(length));
}

// Scanning resumes in `s` after each replaced piece, so `by` is never searched: "aXbX" with X to
// XX and count 1 gives "aXXbX".
std::string RefReplace(const std::string& s, const std::string& sub, const std::string& by, int32_t start,
                       int32_t count, bool caseSensitive) {
    const int64_t b = Offset(start);
    if (s.empty() || sub.empty() || b >= static_cast<int64_t>(s.size()) || count == 0) return s;
    std::string out = s.substr(0, static_cast<std::size_t>(b));
    // -1 stands for no limit: only positive values are counted down, so it never reaches 0.
    int64_t left = count < 0 ? -1 : count;
    int64_t at = b;
    while (at < static_cast<int64_t>(s.size()) && left != 0) {
        if (EqualAt(s, at, sub, !caseSensitive)) {
            out += by;
            at += static_cast<int64_t>(sub.size());
            if (left > 0) --left;
            continue;
        }
        if (static_cast<int64_t>(s.size()) - at < static_cast<int64_t>(sub.size())) break;
        const int64_t width = static_cast<unsigned char>(s[static_cast<std::size_t>(at)]) >= 0x80 ? 2 : 1;
        out += s.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(width));
        at += width;
    }
    // After a lone lead byte at the end, `at` is one past the size, where substr would throw.
    if (at < static_cast<int64_t>(s.size())) out += s.substr(static_cast<std::size_t>(at));
    return out;
}

// For "a[bc]d" between "[" and "]", the left is found at 2, p becomes 3, q is 5, and RefMid takes
// 2 bytes, "bc".
std::string RefBetween(const std::string& s, std::string left, std::string right, int32_t start, bool ic) {
    left = RefReplace(left, kQuoteMarker, "\"", 0, -1, true);
    right = RefReplace(right, kQuoteMarker, "\"", 0, -1, true);
    int64_t p = RefFind(s, left, start, ic);
    // Must precede the addition, which would turn -1 into a plausible position.
    if (p == -1) return "";
    p += static_cast<int64_t>(left.size());
    if (p > INT32_MAX) return "";
    const int32_t q = RefFind(s, right, static_cast<int32_t>(p), ic);
    if (q == -1) return "";
    return RefMid(s, static_cast<int32_t>(p), static_cast<int32_t>(q - p));
}

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const int32_t start = in.ConsumeIntegral<int32_t>();
    const int32_t number = in.ConsumeIntegral<int32_t>();
    const bool flag = in.ConsumeBool();
    const std::string a = Cut(in.ConsumeRandomLengthString(256));
    const std::string b = Cut(in.ConsumeRandomLengthString(16));
    const std::string c = Cut(in.ConsumeRemainingBytesAsString());
    const Text text(a.c_str()), sub(b.c_str()), other(c.c_str());

    Check(FindText(text, sub, start, flag) == RefFind(a, b, start, flag));
    Check(TextMid(text, start, number).View() == RefMid(a, start, number));
    // Here `flag` asks for case sensitivity, while in the reference search it asks to ignore case.
    Check(ReplaceSubtext(text, sub, other, start, number, flag).View() == RefReplace(a, b, c, start, number, flag));
    Check(TextBetween(text, sub, other, start, flag).View() == RefBetween(a, b, c, start, flag));
    Check(ConcatText(text, sub, other).View() == a + b + c);
    // std::string orders bytes as unsigned, so lead bytes sort after ASCII.
    Check(CompareText(text, sub) == (a < b ? -1 : (a == b ? 0 : 1)));
    Check(TextLength(text) == static_cast<int32_t>(a.size()));
    return 0;
}
