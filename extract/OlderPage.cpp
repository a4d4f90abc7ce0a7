#include "extract/OlderPage.h"

#include "extract/MemberNumber.h"
#include "extract/PasteText.h"

namespace {

// Whether an ASCII round bracket stands right before an ASCII digit: the
// pattern can match nowhere else. Both are bytes below 0x40, never the
// second byte of a character.
bool MayHoldMatch(std::string_view page) {
    for (std::size_t at = page.find('('); at != std::string_view::npos; at = page.find('(', at + 1)) {
        if (at + 1 < page.size() && IsAsciiDigit(page[at + 1])) return true;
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
    std::optional<uint32_t> lastLine;
    for (const std::string& match : *matches) {
        const std::size_t at = page.find(match, from);
        if (at == std::string_view::npos || match.size() < 2) continue;
        from = at + match.size();
        const std::string_view digits = page.substr(at + 1, match.size() - 2);  // inside the brackets
        if (!IsMemberNumberLength(digits)) continue;
        read.numbers.push_back(digits);
        const uint32_t line = paste.LineAt(at);
        if (line != lastLine) ++read.lines;
        lastLine = line;
    }
    return read;
}
