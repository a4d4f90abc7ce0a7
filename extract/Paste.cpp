#include "extract/Paste.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "extract/MemberNumber.h"
#include "text/Text.h"

namespace {

// What the walk over a paste does at a byte that starts a character: pass
// it, extend a run of digits, end a line, or read a two-byte character (a
// full-width digit is A3 B0 to A3 B9).
enum Stop : uint8_t { kPass, kDigit, kBreak, kWide };
constexpr std::array<uint8_t, 256> kStops = [] {
    std::array<uint8_t, 256> stops{};
    for (int c = '0'; c <= '9'; ++c) stops[static_cast<std::size_t>(c)] = kDigit;
    stops['\r'] = stops['\n'] = kBreak;
    for (int c = 0x80; c <= 0xFF; ++c) stops[static_cast<std::size_t>(c)] = kWide;
    return stops;
}();

}  // namespace

Paste::Paste(std::string_view text) : text_(text) {
    lines_.reserve(text.size() / 16 + 1);  // a guess: grown when the lines are shorter
    // One walk from character to character (the byte after a byte from 0x80
    // up belongs to it), passing plain ASCII bytes in a tight loop.
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const std::size_t size = text.size();
    std::size_t lineStart = 0;
    NumberRun run;
    std::size_t runEnd = 0;  // right after the run's last digit
    const auto endRun = [&] {
        if (run.digits >= kMemberNumberMinDigits) runs_.push_back(run);
        run.digits = 0;
    };
    const auto digit = [&](std::size_t at, std::size_t width) {
        if (run.digits > 0 && at != runEnd) endRun();
        if (run.digits == 0) run = NumberRun{static_cast<uint32_t>(at), 0, static_cast<uint32_t>(lines_.size()), 0, true};
        ++run.digits;
        run.size = static_cast<uint32_t>(at + width - run.start);
        run.ascii = run.ascii && width == 1;
        runEnd = at + width;
    };
    for (std::size_t at = 0; at < size;) {
        while (at < size && kStops[byte(at)] == kPass) ++at;
        if (at == size) break;
        switch (kStops[byte(at)]) {
        case kDigit:
            digit(at, 1);
            ++at;
            break;
        case kBreak:
            endRun();
            lines_.push_back({static_cast<uint32_t>(lineStart), static_cast<uint32_t>(at - lineStart)});
            at += byte(at) == '\r' && at + 1 < size && byte(at + 1) == '\n' ? 2u : 1u;
            lineStart = at;
            break;
        default:  // a character of two bytes, or a lead byte cut short at the end
            if (at + 1 < size && byte(at) == 0xA3 && byte(at + 1) >= 0xB0 && byte(at + 1) <= 0xB9) digit(at, 2);
            at += at + 1 < size ? 2u : 1u;
            break;
        }
    }
    endRun();
    if (lineStart < size) {  // a break at the very end opens no line
        lines_.push_back({static_cast<uint32_t>(lineStart), static_cast<uint32_t>(size - lineStart)});
    }
}

uint32_t Paste::LineAt(std::size_t offset) const {
    const auto after = std::upper_bound(lines_.begin(), lines_.end(), offset,
                                        [](std::size_t at, const PasteLine& line) { return at < line.start; });
    return after == lines_.begin() ? 0 : static_cast<uint32_t>(after - lines_.begin() - 1);
}

std::size_t Paste::FirstRunOn(uint32_t line) const {
    return static_cast<std::size_t>(
        std::lower_bound(runs_.begin(), runs_.end(), line, [](const NumberRun& run, uint32_t l) { return run.line < l; }) -
        runs_.begin());
}

std::span<const NumberRun> Paste::RunsOn(uint32_t line) const {
    std::size_t first = FirstRunOn(line), last = first;
    while (last < runs_.size() && runs_[last].line == line) ++last;
    return std::span<const NumberRun>(runs_).subspan(first, last - first);
}

namespace {

bool IsIdeographicSpaceAt(std::string_view text, std::size_t at, std::size_t end) {
    return at + 1 < end && static_cast<unsigned char>(text[at]) == 0xA1 && static_cast<unsigned char>(text[at + 1]) == 0xA1;
}

// The text of [start, end) without its blanks (spaces, ideographic spaces);
// `start` starts a character. Empty when it is blanks alone.
std::pair<std::size_t, std::size_t> Trimmed(std::string_view text, std::size_t start, std::size_t end) {
    // Most cells start and end with neither a space nor a byte A1.
    if (start < end && text[start] != ' ' && text[end - 1] != ' ' && static_cast<unsigned char>(text[start]) != 0xA1 &&
        static_cast<unsigned char>(text[end - 1]) != 0xA1) {
        return {start, end};
    }
    while (start < end && (text[start] == ' ' || IsIdeographicSpaceAt(text, start, end))) start += text[start] == ' ' ? 1u : 2u;
    if (start == end) return {start, start};
    // From the end: a space is never the second byte of a character; an
    // ideographic space might be part of two others, so where one may end
    // the text, the characters are walked from the start.
    while (end > start && text[end - 1] == ' ') --end;
    if (static_cast<unsigned char>(text[end - 1]) == 0xA1) {
        std::size_t last = start;
        for (std::size_t at = start; at < end;) {
            const std::size_t width = CharWidthAt(text.substr(0, end), at);
            if (text[at] != ' ' && !(width == 2 && IsIdeographicSpaceAt(text, at, end))) last = at + width;
            at += width;
        }
        end = last;
    }
    return {start, end};
}

}  // namespace

void Paste::CellsOf(uint32_t line, std::vector<PasteCell>& cells) const {
    cells.clear();
    const std::size_t start = lines_[line].start, end = start + lines_[line].size;
    // Tabs are bytes below 0x40, never the second byte of a character: the
    // cells are found byte by byte, and only their ends are read as
    // characters.
    bool filled = false;  // the line holds anything but blanks
    uint32_t column = 0;
    std::size_t cellStart = start;
    const auto endCell = [&](std::size_t cellEnd, bool tab) {
        const auto [first, last] = Trimmed(text_, cellStart, cellEnd);
        filled = filled || first < last;
        cells.push_back({static_cast<uint32_t>(first < last ? first : 0), static_cast<uint32_t>(last - first), line,
                         column++, 0, tab});
    };
    for (std::size_t at = start; at < end; ++at) {
        if (text_[at] != '\t') continue;
        endCell(at, true);
        cellStart = at + 1;
    }
    if (cellStart < end || column == 0) endCell(end, false);  // else the tab that ends the line ended its last cell
    if (!filled) {
        cells.clear();  // a line of blanks holds no cell
        return;
    }
    for (PasteCell& cell : cells) cell.lineCells = static_cast<uint32_t>(cells.size());
}

namespace {

// No paste holds ten million rows: a longer number is never a running index.
constexpr uint64_t kLongestIndex = 9999999;

// The line's leading number and where its digits end: ASCII digits at the
// start (blanks before them aside), then a tab, a blank, "." "、" ")" "）" or
// the line's end. Nothing for a line that starts otherwise, or with more
// digits than a count has.
std::optional<std::pair<uint64_t, std::size_t>> LeadingNumber(std::string_view line) {
    std::size_t at = 0;
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    const std::size_t start = at;
    uint64_t value = 0;
    while (at < line.size() && line[at] >= '0' && line[at] <= '9' && at - start < 18) value = value * 10 + static_cast<uint64_t>(line[at++] - '0');
    if (at == start || (at < line.size() && line[at] >= '0' && line[at] <= '9')) return std::nullopt;
    const std::string_view rest = line.substr(at);
    if (!rest.empty() && rest[0] != '\t' && rest[0] != ' ' && rest[0] != '.' && rest[0] != ')' && rest.substr(0, 2) != "、" &&
        rest.substr(0, 2) != "）") {
        return std::nullopt;
    }
    return std::pair{value, start};
}

}  // namespace

std::vector<uint32_t> RunningIndexRuns(const Paste& paste) {
    std::vector<uint32_t> indexes;
    std::optional<uint64_t> previous;
    const std::vector<NumberRun>& runs = paste.Runs();
    for (uint32_t line = 0; line < paste.LineCount(); ++line) {
        const std::optional<std::pair<uint64_t, std::size_t>> leading = LeadingNumber(paste.LineText(line));
        if (!leading) continue;
        if (previous && leading->first == *previous + 1 && leading->first <= kLongestIndex) {
            // The index's run, with another after it on the line: the number the index stands before.
            const std::size_t start = paste.Lines()[line].start + leading->second;
            const std::size_t first = paste.FirstRunOn(line);
            if (first + 1 < runs.size() && runs[first].start == start && runs[first + 1].line == line) {
                indexes.push_back(static_cast<uint32_t>(first));
            }
        }
        previous = leading->first;
    }
    return indexes;
}
