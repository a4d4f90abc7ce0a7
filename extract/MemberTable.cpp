#include "extract/MemberTable.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "extract/MemberNumber.h"
#include "extract/PasteText.h"

namespace {

// A number cell: ASCII digits alone, as many as a member number has.
bool IsNumberCell(std::string_view cell) {
    return IsMemberNumberLength(cell) && std::all_of(cell.begin(), cell.end(), [](char c) { return IsAsciiDigit(c); });
}

bool IsGenderWord(std::string_view cell) { return cell == "男" || cell == "女" || cell == "未知"; }

// A cell the page leaves unfilled: empty, or the page's dash for nothing.
bool IsUnfilled(std::string_view cell) { return cell.empty() || cell == "-"; }

// The running index in front of each row.
bool IsIndexCell(std::string_view cell) {
    return !cell.empty() && cell.size() < kMemberNumberMinDigits &&
           std::all_of(cell.begin(), cell.end(), [](char c) { return IsAsciiDigit(c); });
}

// Whether cell `b` follows cell `a` within one row: on a's line, or, in a
// copy of a cell a line, alone on the next line after a alone on its own.
bool InOneRow(const PasteCell& a, const PasteCell& b) {
    if (a.line == b.line) return true;
    return b.line == a.line + 1 && !a.tabAfter && a.lineCells == 1 && b.lineCells == 1;
}

// Whether the line can hold a number cell: five ASCII digits in a row, found
// byte by byte (digits are bytes below 0x40, never the second byte of a
// character).
bool MayHoldANumberCell(std::string_view line) {
    std::size_t digits = 0;
    for (const char c : line) {
        digits = IsAsciiDigit(c) ? digits + 1 : 0;
        if (digits == kMemberNumberMinDigits) return true;
    }
    return false;
}

// Reads the rows line after line, three cells at a time: a row is a number
// cell, its gender cell, and the cell after them. A line that cannot hold a
// number cell is passed over unless a number before it waits for the cells
// after it. The cells after the last row are read once the paste ends.
class RowReader {
public:
    RowReader(const Paste& paste, bool headings) : paste_(paste), headings_(headings) {}

    TableReading Read() {
        std::vector<PasteCell> cells;
        for (uint32_t line = 0; line < paste_.Lines().size(); ++line) {
            if (!MayHoldANumberCell(paste_.TextOf(paste_.Lines()[line])) && !ANumberWaits()) {
                size_ = 0;  // no cell of it can be a row's, nor any cell before it
                continue;
            }
            paste_.CellsOf(line, cells);
            for (const PasteCell& cell : cells) Feed(cell);
        }
        while (size_ >= 2) LookAtTheFirst(false);
        LookAtTheLastRow();
        return std::move(read_);
    }

private:
    std::string_view TextOf(const PasteCell& cell) const { return paste_.TextOf(cell); }

    void Feed(const PasteCell& cell) {
        window_[size_++] = cell;
        if (size_ == 3) LookAtTheFirst(true);
    }

    // Whether a number cell in the window waits for the cells after it.
    bool ANumberWaits() const {
        return std::any_of(window_.begin(), window_.begin() + static_cast<std::ptrdiff_t>(size_),
                           [&](const PasteCell& cell) { return IsNumberCell(TextOf(cell)); });
    }

    // How the window's first cell, as a row's number, and the second, as its
    // gender cell, fit a row.
    enum class Fit {
        No,
        Row,
        // The gender cell is unfilled, and the copy has no headings: a row
        // where the rows with a gender put their numbers.
        RowWhereTheRowsPutTheNumber,
    };

    // The window's first cell as a row's number, the second as its gender
    // cell, the third (when `third`) as what follows them.
    void LookAtTheFirst(bool third) {
        const PasteCell& number = window_[0];
        switch (FitOf(third)) {
        case Fit::Row:
            if (!lastRow_) TakeWaiting(number);
            Take(number, window_[1]);
            Drop(2);
            return;
        case Fit::RowWhereTheRowsPutTheNumber:
            if (!lastRow_) {
                waiting_.push_back({number, window_[1]});  // until the first row shows where
                Drop(2);
                return;
            }
            if (lastRow_->sameLine && lastRow_->numberColumn == number.column) {
                Take(number, window_[1]);
                Drop(2);
                return;
            }
            break;
        case Fit::No:
            break;
        }
        Drop(1);
    }

    Fit FitOf(bool third) const {
        const PasteCell& number = window_[0];
        const PasteCell& gender = window_[1];
        if (!IsNumberCell(TextOf(number)) || !InOneRow(number, gender)) return Fit::No;
        const bool genderWord = IsGenderWord(TextOf(gender));
        if (!genderWord && !(IsUnfilled(TextOf(gender)) && gender.line == number.line)) return Fit::No;
        if (third) {
            // A digit-only nickname and a card 男 right before the row's own
            // number: the next cell is a number, no Q-age.
            if (IsNumberCell(TextOf(window_[2])) && InOneRow(gender, window_[2])) return Fit::No;
        } else if (!lastRow_ || lastRow_->sameLine != (number.line == gender.line)) {
            // The copy ends at the gender cell: a row where the rows before it
            // show the same layout.
            return Fit::No;
        }
        return genderWord || headings_ ? Fit::Row : Fit::RowWhereTheRowsPutTheNumber;
    }

    // The rows with an empty gender before the first row with one, `number`
    // the first row's number: those whose numbers stand where it does.
    void TakeWaiting(const PasteCell& number) {
        const bool sameLine = number.line == window_[1].line;
        for (const auto& [waitingNumber, gender] : waiting_) {
            if (sameLine && waitingNumber.column == number.column) Take(waitingNumber, gender);
        }
        waiting_.clear();
    }

    void Take(const PasteCell& number, const PasteCell& gender) {
        read_.numbers.push_back(TextOf(number));
        if (read_.lines.empty() || read_.lines.back() != number.line) read_.lines.push_back(number.line);
        lastRow_ = LastRow{number.column, number.line == gender.line, gender.line, gender.column};
    }

    void Drop(std::size_t count) {
        for (std::size_t i = count; i < size_; ++i) window_[i - count] = window_[i];
        size_ -= count;
    }

    // A copy whose selection ends in the row after the last one read (its
    // running index begun), in a cell of digits: the row's number, whole or
    // cut short, or its card. A whole cell (a tab after it) where the rows
    // before put their numbers is the number; the cell right after the index
    // is the nickname; any other cannot be told, and the row is left out.
    void LookAtTheLastRow() {
        if (!lastRow_) return;
        // The cells after the last row's gender cell, counted from 1: the
        // first running index that begins its line, and the last cell that
        // holds anything.
        std::size_t count = 0, lastAt = 0;
        std::optional<std::size_t> index;
        std::optional<PasteCell> last;
        std::vector<PasteCell> cells;
        for (uint32_t line = lastRow_->genderLine; line < paste_.Lines().size(); ++line) {
            paste_.CellsOf(line, cells);
            bool lineFilled = line == lastRow_->genderLine;  // the row's own cells stand on it
            for (const PasteCell& cell : cells) {
                if (line == lastRow_->genderLine && cell.column <= lastRow_->genderColumn) continue;
                ++count;
                if (cell.size == 0) continue;
                if (!index && !lineFilled && IsIndexCell(TextOf(cell))) index = count;
                lineFilled = true;
                last = cell;
                lastAt = count;
            }
        }
        if (!last || !IsNumberCell(TextOf(*last))) return;
        if (!index || lastAt <= *index + 1) return;  // no row begun after the last one, or its nickname
        if (last->tabAfter && last->column == lastRow_->numberColumn) {
            read_.numbers.push_back(TextOf(*last));
        } else {
            read_.cutLastRow = TextOf(*last);
        }
        if (read_.lines.back() != last->line) read_.lines.push_back(last->line);
    }

    const Paste& paste_;
    const bool headings_;
    std::array<PasteCell, 3> window_{};
    std::size_t size_ = 0;
    struct LastRow {
        uint32_t numberColumn;  // where its number stood on its line
        bool sameLine;          // its number and gender on one line
        uint32_t genderLine, genderColumn;
    };
    std::optional<LastRow> lastRow_;
    std::vector<std::pair<PasteCell, PasteCell>> waiting_;  // see TakeWaiting
    TableReading read_;
};

}  // namespace

TableReading ReadMemberRows(const Paste& paste, bool headingsPlaceColumns) {
    return RowReader(paste, headingsPlaceColumns).Read();
}
