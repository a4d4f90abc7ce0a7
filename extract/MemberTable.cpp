#include "extract/MemberTable.h"

#include <algorithm>

#include "extract/MemberNumber.h"
#include "extract/PasteText.h"

namespace {

// A number cell: ASCII digits alone, as many as a member number has.
bool IsNumberCell(std::string_view cell) {
    return IsMemberNumberLength(cell) && std::all_of(cell.begin(), cell.end(), IsAsciiDigit);
}

bool IsGenderWord(std::string_view cell) { return cell == "男" || cell == "女" || cell == "未知"; }

// The running index in front of each row.
bool IsIndexCell(std::string_view cell) {
    return !cell.empty() && cell.size() < kMemberNumberMinDigits && std::all_of(cell.begin(), cell.end(), IsAsciiDigit);
}

class RowReader {
public:
    RowReader(const Paste& paste, bool headings) : paste_(paste), cells_(paste.Cells()), headings_(headings) {}

    TableReading Read() {
        for (std::size_t i = 0; i + 1 < cells_.size(); ++i) {
            if (IsRow(i)) Take(i);
        }
        LookAtTheLastRow();
        return std::move(read_);
    }

private:
    // Whether cell `b` follows cell `a` within one row: on a's line, or, in a
    // copy of a cell a line, alone on the next line after a alone on its own.
    bool InOneRow(const PasteCell& a, const PasteCell& b) const {
        if (a.line == b.line) return true;
        const std::vector<PasteLine>& lines = paste_.Lines();
        return b.line == a.line + 1 && !a.tabAfter && lines[a.line].cellCount == 1 && lines[b.line].cellCount == 1;
    }

    bool IsRow(std::size_t i) const {
        const PasteCell& number = cells_[i];
        const PasteCell& gender = cells_[i + 1];
        if (!IsNumberCell(number.text) || !InOneRow(number, gender)) return false;
        if (!IsGenderWord(gender.text) && !(headings_ && gender.text.empty() && gender.line == number.line)) return false;
        if (i + 2 < cells_.size()) {
            // A digit-only nickname and a card 男 right before the row's own
            // number: the next cell is a number, no Q-age.
            const PasteCell& next = cells_[i + 2];
            return !(IsNumberCell(next.text) && InOneRow(gender, next));
        }
        // The copy ends at the gender cell: a row where the rows before it
        // show the same layout.
        return lastNumber_ && (cells_[*lastNumber_].line == cells_[*lastNumber_ + 1].line) == (number.line == gender.line);
    }

    void Take(std::size_t i) {
        read_.numbers.push_back(cells_[i].text);
        if (read_.lines.empty() || read_.lines.back() != cells_[i].line) read_.lines.push_back(cells_[i].line);
        lastNumber_ = i;
    }

    // Whether no cell before `k` on its line holds anything.
    bool FirstFilledOnItsLine(std::size_t k) const {
        const std::size_t first = paste_.Lines()[cells_[k].line].firstCell;
        return std::all_of(cells_.begin() + static_cast<std::ptrdiff_t>(first),
                           cells_.begin() + static_cast<std::ptrdiff_t>(k),
                           [](const PasteCell& cell) { return cell.text.empty(); });
    }

    // A copy whose selection ends in the row after the last one read (its
    // running index begun), in a cell of digits: the row's number, whole or
    // cut short, or its card. A whole cell (a tab after it) where the rows
    // before put their numbers is the number; the cell right after the index
    // is the nickname; any other cannot be told, and the row is left out.
    void LookAtTheLastRow() {
        if (!lastNumber_) return;
        const std::size_t rowEnd = *lastNumber_ + 1;  // the last row's gender cell
        std::size_t last = cells_.size() - 1;
        while (last > rowEnd && cells_[last].text.empty()) --last;
        if (last <= rowEnd || !IsNumberCell(cells_[last].text)) return;
        std::optional<std::size_t> index;
        for (std::size_t k = rowEnd + 1; k < last && !index; ++k) {
            if (IsIndexCell(cells_[k].text) && FirstFilledOnItsLine(k)) index = k;
        }
        if (!index || last == *index + 1) return;  // no row begun after the last one, or its nickname
        if (cells_[last].tabAfter && cells_[last].column == cells_[*lastNumber_].column) {
            Take(last);
        } else {
            read_.cutLastRow = cells_[last].text;
            if (read_.lines.back() != cells_[last].line) read_.lines.push_back(cells_[last].line);
        }
    }

    const Paste& paste_;
    const std::vector<PasteCell>& cells_;
    const bool headings_;
    TableReading read_;
    std::optional<std::size_t> lastNumber_;  // the cell of the last row's number
};

}  // namespace

TableReading ReadMemberRows(const Paste& paste, bool headingsPlaceColumns) {
    return RowReader(paste, headingsPlaceColumns).Read();
}
