// A paste read as lines, cells and number runs, for every reader of it.
//
// A line ends at CR LF, at LF or at a lone CR (a file saved on an old Mac).
// A cell ends at a tab: a browser copies a table's cells with a tab between
// them and its rows a line each, and a block inside a cell (the nickname and
// the card in the member cell) on a line of its own. So
//   "1\t\r\n张三\t\r\n22届\r\n123456789\t男\t4年\t\r\n"
// is the cells 1 | 张三 | 22届 | 123456789 | 男 | 4年, each on its line. The
// tab that ends a line ends its last cell and starts none; a tab at the start
// of a line, or two tabs in a row, stand around an empty cell; a line of
// blanks holds no cell at all.
//
// A number run is a run of digits, ASCII or full-width or both, as long as a
// member number can be (MemberNumber.h): every one of them ends in the
// outcome's account (Account.h), as a member's address, as a number the
// reading explains as no member, or on a line named to the user.
//
// The lines and the runs are kept; the cells are handed out a line at a
// time, since a member page has a hundred thousand of them and fresh memory
// costs a program (under Wine above all) more than the walk that finds them.
#ifndef VELMORA_EXTRACT_PASTE_H
#define VELMORA_EXTRACT_PASTE_H

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

struct PasteLine {
    uint32_t start = 0, size = 0;  // its text, without its line break (Paste::TextOf)
};

struct PasteCell {
    uint32_t start = 0, size = 0;  // its text, blanks trimmed (Paste::TextOf)
    uint32_t line = 0;             // the line it stands on
    uint32_t column = 0;           // its place on that line, from 0
    uint32_t lineCells = 0;        // how many cells its line holds
    bool tabAfter = false;         // a tab ends it (the tab that ends its line too)
};

struct NumberRun {
    uint32_t start = 0, size = 0;  // its bytes (Paste::TextOf)
    uint32_t line = 0;             // the line it stands on
    uint32_t digits = 0;
    bool ascii = true;  // ASCII digits alone
};

// The runs that are a running index: a line's leading number (digits at
// its start, then a tab, a blank, "." "、" ")" or its end), of at most seven
// digits, one more than the leading number of the nearest line above that
// has one, and with another number run after it on its line. A list, a
// sheet or an older page numbers its lines so, and past 9999 the index is
// as long as a member number. Their places in Paste::Runs, in page order.
class Paste;
std::vector<uint32_t> RunningIndexRuns(const Paste& paste);

class Paste {
public:
    // `text` is code page 936 and must outlive the paste: lines, cells and
    // runs are parts of it.
    explicit Paste(std::string_view text);

    std::string_view Text() const { return text_; }
    const std::vector<PasteLine>& Lines() const { return lines_; }
    uint32_t LineCount() const { return static_cast<uint32_t>(lines_.size()); }
    std::string_view TextOf(const PasteLine& line) const { return text_.substr(line.start, line.size); }
    std::string_view TextOf(const PasteCell& cell) const { return text_.substr(cell.start, cell.size); }
    std::string_view TextOf(const NumberRun& run) const { return text_.substr(run.start, run.size); }
    std::string_view LineText(uint32_t line) const { return TextOf(lines_[line]); }

    // The line that holds byte `offset` of the text.
    uint32_t LineAt(std::size_t offset) const;

    // Every number run, in page order.
    const std::vector<NumberRun>& Runs() const { return runs_; }
    // The runs on line `line`, and the index of the first of them in Runs().
    std::span<const NumberRun> RunsOn(uint32_t line) const;
    std::size_t FirstRunOn(uint32_t line) const;
    bool HoldsRun(uint32_t line) const { return !RunsOn(line).empty(); }

    // The cells of line `line`, written over `cells`; none for a line of blanks.
    void CellsOf(uint32_t line, std::vector<PasteCell>& cells) const;

    // Hands the cells of each line that holds anything to `visit`, line
    // after line, as a span that lasts until the next call.
    template <class Visit>
    void ForEachLineOfCells(Visit&& visit) const {
        std::vector<PasteCell> cells;
        for (uint32_t line = 0; line < lines_.size(); ++line) {
            CellsOf(line, cells);
            if (!cells.empty()) visit(std::span<const PasteCell>(cells));
        }
    }

private:
    std::string_view text_;
    std::vector<PasteLine> lines_;
    std::vector<NumberRun> runs_;
};

#endif
