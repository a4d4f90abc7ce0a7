#include "extract/Paste.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "text/Text.h"

Paste::Paste(std::string_view text) : text_(text) {
    lines_.reserve(text.size() / 16 + 1);  // a guess: grown when the lines are shorter
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = FindEitherByte(text, start, '\r', '\n');  // never the second byte of a character
        if (end < text.size() || end > start) {  // a break at the very end opens no line
            lines_.push_back({static_cast<uint32_t>(start), static_cast<uint32_t>(end - start)});
        }
        if (end >= text.size()) break;
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
}

uint32_t Paste::LineAt(std::size_t offset) const {
    const auto after = std::upper_bound(lines_.begin(), lines_.end(), offset,
                                        [](std::size_t at, const PasteLine& line) { return at < line.start; });
    return after == lines_.begin() ? 0 : static_cast<uint32_t>(after - lines_.begin() - 1);
}

namespace {

bool IsIdeographicSpaceAt(std::string_view text, std::size_t at, std::size_t end) {
    return at + 1 < end && static_cast<unsigned char>(text[at]) == 0xA1 && static_cast<unsigned char>(text[at + 1]) == 0xA1;
}

// The text of [start, end) without its blanks (spaces, ideographic spaces);
// `start` starts a character. Empty when it is blanks alone.
std::pair<std::size_t, std::size_t> Trimmed(std::string_view text, std::size_t start, std::size_t end) {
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
