#include "extract/ManagementPage.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>

#include "extract/MemberNumber.h"
#include "extract/PasteText.h"
#include "text/Text.h"

namespace {

// The label's digits when the whole cell is a label: "QQ" in any case, an
// ASCII or full-width colon, blanks, the digits. The cell starts a character,
// so its first bytes are the letters themselves.
std::optional<std::string_view> LabelOf(std::string_view cell) {
    const auto isQ = [](char c) { return c == 'Q' || c == 'q'; };
    if (cell.size() < 3 || !isQ(cell[0]) || !isQ(cell[1])) return std::nullopt;
    std::size_t at = AfterColon(cell, 2);
    if (at == std::string_view::npos) return std::nullopt;
    at = SkipBlanks(cell, at);
    const std::size_t digits = at;
    while (at < cell.size() && IsAsciiDigit(cell[at])) ++at;
    if (at == digits || at != cell.size()) return std::nullopt;
    return cell.substr(digits);
}

// What stands after a member on the page, before the next member's
// nickname: the role, or a date ("2026-12-01", "2020/08/26 12:30").
bool IsMemberTail(std::string_view cell) {
    if (cell == "群主" || cell == "管理员" || cell == "成员") return true;
    if (cell.empty() || !IsAsciiDigit(cell[0]) || cell.find_first_of("-/") == std::string_view::npos) return false;
    return std::all_of(cell.begin(), cell.end(), [](char c) { return IsAsciiDigit(c) || c == '-' || c == '/' || c == ':' || c == ' '; });
}

struct Cell {
    std::string_view text;
    std::optional<std::string_view> label;  // the digits, when the cell is a label
    uint32_t line;
};
using Line = std::span<const Cell>;  // the cells of a line that hold anything

class LabelReader {
public:
    explicit LabelReader(const Paste& paste) : paste_(paste) {}

    LabelReading Read(const PasteWords& words) {
        // Most pastes hold no label's start: spared the rest.
        if (!words.AnyOf(kFirstLabelStart, kLastLabelStart)) return std::move(read_);
        paste_.ForEachLineOfCells([&](std::span<const PasteCell> line) {
            const std::size_t first = cells_.size();
            for (const PasteCell& cell : line) {
                const std::string_view text = paste_.TextOf(cell);
                if (text.empty()) continue;
                const std::optional<std::string_view> label = LabelOf(text);
                cells_.push_back({text, label, cell.line});
                if (!label) continue;
                ++read_.labels;
                if (read_.lines.empty() || read_.lines.back() != cell.line) read_.lines.push_back(cell.line);
            }
            if (cells_.size() > first) lineSizes_.push_back(cells_.size() - first);
        });
        if (read_.labels == 0) return std::move(read_);
        for (std::size_t first = 0; const std::size_t size : lineSizes_) {
            lines_.push_back(Line(cells_).subspan(first, size));
            first += size;
        }
        read_.fillAList = FillAList();
        for (std::size_t i = 0; i < lines_.size();) i = lines_[i].size() >= 2 ? ReadRow(i) : ReadCellsALine(i);
        return std::move(read_);
    }

private:
    void Take(std::string_view digits) {
        if (IsMemberNumberLength(digits)) read_.numbers.push_back(digits);
    }

    bool FillAList() const {
        const auto labelAlone = [](Line line) { return line.size() == 1 && line[0].label; };
        const std::size_t first = lines_.empty() || labelAlone(lines_[0]) ? 0 : 1;
        return std::all_of(lines_.begin() + static_cast<std::ptrdiff_t>(first), lines_.end(), labelAlone);
    }

    bool IsRowStartingWithLabel(std::size_t i) const {
        return i < lines_.size() && lines_[i].size() >= 2 && lines_[i][0].label;
    }

    // A line of several cells; returns the next line.
    std::size_t ReadRow(std::size_t i) {
        const Line line = lines_[i];
        std::size_t first = 0;
        while (first < line.size() && !line[first].label) ++first;
        if (first == line.size()) return i + 1;  // no label on this row
        read_.besideNicknames = true;
        if (first > 0) {
            Take(*line[first].label);  // beside its nickname
        } else {
            const bool nicknameAbove = i > 0 && lines_[i - 1].size() == 1;
            Take(*line[line[1].label && !nicknameAbove ? 1 : 0].label);
        }
        return i + 1;
    }

    // A run of lines of one cell each, up to the next row or the end;
    // returns the line after it.
    std::size_t ReadCellsALine(std::size_t i) {
        std::size_t end = i;
        while (end < lines_.size() && lines_[end].size() == 1) ++end;
        const auto cell = [&](std::size_t at) -> const Cell& { return lines_[i + at][0]; };
        // Its last cell is the nickname of a row that starts with a label.
        const std::size_t cells = end - i - (IsRowStartingWithLabel(end) && lines_[end - 1][0].label ? 1 : 0);
        for (std::size_t at = 0; at < cells;) {
            if (!cell(at).label) {
                ++at;
                continue;
            }
            std::size_t runEnd = at;
            while (runEnd < cells && cell(runEnd).label) ++runEnd;
            std::size_t next = at;
            if (at > 0 && !IsMemberTail(cell(at - 1).text)) {  // right after a nickname: the member's label
                read_.besideNicknames = true;
                Take(*cell(at).label);
                ++next;
                if ((runEnd - next) % 2 == 1) ++next;  // the card
            }
            for (next += 1; next < runEnd; next += 2) Take(*cell(next).label);  // a nickname, its label
            at = runEnd;
        }
        return end;
    }

    const Paste& paste_;
    std::vector<Cell> cells_;
    std::vector<std::size_t> lineSizes_;
    std::vector<Line> lines_;
    LabelReading read_;
};

}  // namespace

LabelReading ReadManagementLabels(const Paste& paste, const PasteWords& words) { return LabelReader(paste).Read(words); }
