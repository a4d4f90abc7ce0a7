#include "extract/OlderPage.h"

#include <optional>

#include "extract/MemberNumber.h"
#include "extract/PasteText.h"

namespace {

// Whether an ASCII round bracket stands right before an ASCII digit: the
// pattern can match nowhere else. Both are bytes below 0x40, never the
// second byte of a character.
bool MayHoldMatch(std::string_view page) {
    for (std::size_t at = FindEitherByte(page, 0, '(', '('); at + 1 < page.size(); at = FindEitherByte(page, at + 1, '(', '(')) {
        if (IsAsciiDigit(page[at + 1])) return true;
    }
    return false;
}

}  // namespace

std::optional<BracketReading> ReadBracketedNumbers(const Paste& paste, const PatternMatcher& matcher) {
    BracketReading read;
    const std::string_view page = paste.Text();
    if (!MayHoldMatch(page)) return read;
    const std::optional<std::vector<std::string>> matches = matcher(kMemberNumberPattern, TextRef(page));
    if (!matches) return std::nullopt;
    read.numbers.reserve(matches->size());
    // Each match is the first place at or after the one before where its
    // text stands: a bracket, digits and a bracket match wherever they stand.
    std::size_t from = 0;
    uint32_t line = 0;  // the line of `from`, walked forward with it
    std::optional<uint32_t> lastLine;
    const std::vector<PasteLine>& lines = paste.Lines();
    for (const std::string& match : *matches) {
        if (match.size() < 2) continue;
        std::size_t at = FindEitherByte(page, from, '(', '(');
        while (at < page.size() && page.substr(at, match.size()) != match) at = FindEitherByte(page, at + 1, '(', '(');
        if (at >= page.size()) break;  // no more in the paste: nothing to read
        from = at + match.size();
        const std::string_view digits = page.substr(at + 1, match.size() - 2);  // inside the brackets
        if (!IsMemberNumberLength(digits)) continue;
        read.numbers.push_back(digits);
        while (line + 1 < lines.size() && lines[line + 1].start <= at) ++line;
        if (line != lastLine) ++read.lines;
        lastLine = line;
    }
    return read;
}
