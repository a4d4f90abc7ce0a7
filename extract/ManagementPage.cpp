#include "extract/ManagementPage.h"

#include <optional>

#include "extract/MemberNumber.h"
#include "text/Text.h"

namespace {

struct Cell {
    std::string_view text;               // blanks trimmed
    std::optional<std::string_view> label;  // the digits, when the cell is a label
};
using Line = std::vector<Cell>;  // its cells that hold anything

// The label's digits when the whole cell is a label: "QQ" in any case, an
// ASCII or full-width colon, blanks, the digits. The cell starts a character,
// so its first bytes are the letters themselves.
std::optional<std::string_view> LabelOf(std::string_view cell) {
    const auto isQ = [](char c) { return c == 'Q' || c == 'q'; };
    if (cell.size() < 3 || !isQ(cell[0]) || !isQ(cell[1])) return std::nullopt;
    std::size_t at = 2;
    if (cell.substr(at, 1) == ":") {
        at += 1;
    } else if (cell.substr(at, 2) == "：") {
        at += 2;
    } else {
        return std::nullopt;
    }
    at = SkipBlanks(cell, at);
    const std::size_t digits = at;
    while (at < cell.size() && cell[at] >= '0' && cell[at] <= '9') ++at;
    if (at == digits || at != cell.size()) return std::nullopt;
    return cell.substr(digits);
}

std::vector<Line> CellsOf(std::string_view page) {
    std::vector<Line> lines;
    ForEachLine(page, [&](std::string_view text) {
        Line line;
        ForEachPart(text, '\t', [&](std::string_view part) {
            const std::string_view cell = TrimBlanksOf(part);
            if (!cell.empty()) line.push_back({cell, LabelOf(cell)});
            return false;
        });
        if (!line.empty()) lines.push_back(std::move(line));
        return false;
    });
    return lines;
}

}  // namespace

std::vector<std::string> ReadManagementLabels(std::string_view page) {
    const std::vector<Line> lines = CellsOf(page);
    std::vector<std::string> numbers;
    const auto take = [&](std::string_view digits) {
        if (IsMemberNumberLength(digits)) numbers.emplace_back(digits);
    };
    const auto isRowStartingWithLabel = [&](std::size_t i) {
        return i < lines.size() && lines[i].size() >= 2 && lines[i][0].label;
    };
    for (std::size_t i = 0; i < lines.size();) {
        const Line& line = lines[i];
        if (line.size() >= 2) {
            std::size_t first = 0;
            while (first < line.size() && !line[first].label) ++first;
            if (first == line.size()) {
                // No label on this row.
            } else if (first > 0) {
                take(*line[first].label);  // beside its nickname
            } else {
                const bool nicknameAbove = i > 0 && lines[i - 1].size() == 1;
                take(*line[line[1].label && !nicknameAbove ? 1 : 0].label);
            }
            ++i;
            continue;
        }
        // A run of lines of one cell each, up to the next row or the end.
        std::size_t end = i;
        while (end < lines.size() && lines[end].size() == 1) ++end;
        // Its last cell is the nickname of a row that starts with a label.
        const std::size_t cells = end - i - (isRowStartingWithLabel(end) && lines[end - 1][0].label ? 1 : 0);
        for (std::size_t at = 0; at < cells;) {
            if (!lines[i + at][0].label) {
                ++at;
                continue;
            }
            std::size_t runEnd = at;
            while (runEnd < cells && lines[i + runEnd][0].label) ++runEnd;
            std::size_t next = at;
            if (at > 0) {  // right after a nickname: the member's label
                take(*lines[i + at][0].label);
                ++next;
                if ((runEnd - next) % 2 == 1) ++next;  // the card
            }
            for (next += 1; next < runEnd; next += 2) take(*lines[i + next][0].label);  // a nickname, its label
            at = runEnd;
        }
        i = end;
    }
    return numbers;
}
