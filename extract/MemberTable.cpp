#include "extract/MemberTable.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "extract/MemberNumber.h"
#include "extract/NumberSet.h"
#include "extract/PasteText.h"
#include "extract/PlatformRobots.h"
#include "extract/UserTexts.h"

namespace {

constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();

bool AllAsciiDigits(std::string_view cell) {
    return !cell.empty() && std::all_of(cell.begin(), cell.end(), [](char c) { return IsAsciiDigit(c); });
}

// A row's number cell: ASCII digits alone, as many as a member number has.
bool IsNumberCell(std::string_view cell) { return IsMemberNumberLength(cell) && AllAsciiDigits(cell); }

// The value of a cell of digits alone (at most 18 of them).
std::optional<uint64_t> ValueOf(std::string_view cell) {
    if (!AllAsciiDigits(cell) || cell.size() > 18) return std::nullopt;
    uint64_t value = 0;
    for (const char c : cell) value = value * 10 + static_cast<uint64_t>(c - '0');
    return value;
}

// The words a gender cell shows; where a line holds several number cells,
// the one right before such a word is the row's.
bool IsGenderWord(std::string_view cell) {
    static constexpr std::string_view kWords[] = {"男", "女", "未知", "保密", "男性", "女性", "其他", "M", "F", "m", "f", "-"};
    return std::find(std::begin(kWords), std::end(kWords), cell) != std::end(kWords);
}

// A line's cells, and where its first one that holds anything stands.
struct Cells {
    std::vector<PasteCell> all;
    std::size_t filled = 0;     // how many hold anything
    std::size_t firstFilled = 0;

    void Read(const Paste& paste, uint32_t line) {
        paste.CellsOf(line, all);
        filled = 0;
        firstFilled = all.size();
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i].size == 0) continue;
            if (filled++ == 0) firstFilled = i;
        }
    }
    std::string_view Text(const Paste& paste, std::size_t i) const { return paste.TextOf(all[i]); }
    // The one cell that holds anything, on a line of one.
    std::optional<std::size_t> Single() const {
        if (filled != 1) return std::nullopt;
        return firstFilled;
    }
};

// One member row: its lines [first, last], the line and bytes of its number.
struct Row {
    uint32_t first = 0, numberLine = 0, last = 0;
    uint32_t indexLine = kNone;                 // its running index on a line of its own
    uint32_t indexStart = 0, indexEnd = 0;      // on the number's line (a row a line): the index cell's bytes
    uint32_t numberStart = 0;
    uint32_t numberColumn = 0;     // on its line
    uint32_t nicknameLine = kNone;  // a nickname on a line of its own
    uint32_t nicknameStart = 0, nicknameEnd = 0;  // a nickname on the number's line: its bytes
    bool anchored = false;  // under its running index
    bool cellALine = false;
};

// The row the copy ends in, after its running index, and the cell of digits
// it ends with.
struct CutRow {
    uint32_t first = 0;
    uint32_t cellStart = 0;
    std::string_view cell;
    Fate fate = Fate::CutRow;  // a whole number, a nickname, or cut short
};

class TableReading : public KindReading {
public:
    explicit TableReading(const PasteFacts& facts) : f_(facts), paste_(facts.paste) {}

    Claim ClaimLines() override {
        FindRows();
        FindCutRow();
        Claim claim;
        for (const Row& row : rows_) claim.lines.Add(row.first, row.last + 1);
        if (cut_) claim.lines.Add(cut_->first, paste_.LineCount());
        FindHead();
        claim.lines.Add(head_);
        const bool anchored = cut_ || std::any_of(rows_.begin(), rows_.end(), [](const Row& row) { return row.anchored; });
        if (anchored || f_.page.ShowSitePage()) {
            claim.strength = Strength::Strong;
        } else if (f_.page.tableHeadings) {
            claim.strength = Strength::Plain;
        } else {
            claim.strength = Strength::Weak;
        }
        return claim;
    }

    bool Read(const LineClaim& owned, ReadingOut& out) override {
        // The page's own lines first; the rows' and the cut row's runs are
        // given their own fates after.
        for (const LineSpan& span : owned.Spans()) {
            for (std::size_t i = paste_.FirstRunOn(span.begin); i < paste_.Runs().size() && paste_.Runs()[i].line < span.end; ++i) {
                out.account[i].fate = Fate::PageOwn;
            }
        }
        NumberSet members(rows_.size() + 1);
        bool anyRow = false;
        for (const Row& row : rows_) {
            if (!owned.Holds(row.numberLine)) continue;
            anyRow = true;
            for (std::size_t i = paste_.FirstRunOn(row.first); i < paste_.Runs().size(); ++i) {
                const NumberRun& run = paste_.Runs()[i];
                if (run.line > row.last) break;
                out.account[i].fate = FateInRow(row, run);
                if (out.account[i].fate != Fate::Member) continue;
                const std::string_view number = paste_.TextOf(run);
                if (!members.Insert(number)) continue;
                ++out.members;
                if (IsPlatformRobot(number)) ++out.robots;
            }
        }
        if (cut_ && owned.Holds(cut_->first)) {
            const uint32_t line = paste_.LineAt(cut_->cellStart);
            for (std::size_t i = paste_.FirstRunOn(line); i < paste_.Runs().size() && paste_.Runs()[i].line == line; ++i) {
                if (paste_.Runs()[i].start == cut_->cellStart) out.account[i].fate = cut_->fate;
            }
            if (cut_->fate == Fate::CutRow) out.notes.Add(NoteWhy::CutRow, cut_->cell);
            if (cut_->fate == Fate::Member) {
                anyRow = true;
                if (members.Insert(cut_->cell)) {
                    ++out.members;
                    if (IsPlatformRobot(cut_->cell)) ++out.robots;
                }
            }
        }
        const std::optional<PageResult>& result = f_.page.result;
        out.listed = result ? result->count : f_.page.groupCount;
        if (!anyRow) {
            // The page without its list: a search or a filter that found
            // nobody, or a list that had not shown yet.
            if (result && result->count.value_or(0) == 0) {
                out.withoutRows = result->of == ResultOf::Search ? kSearchFoundNobodyMessage.data() : kFilterFoundNobodyMessage.data();
            } else {
                out.withoutRows = kNoMemberListMessage.data();
            }
        }
        return true;
    }

private:
    std::string_view TextOf(const PasteCell& cell) const { return paste_.TextOf(cell); }

    Fate FateInRow(const Row& row, const NumberRun& run) const {
        if (run.start == row.numberStart) return Fate::Member;
        if (run.line == row.indexLine) return Fate::OtherColumn;  // the running index
        if (run.line < row.numberLine) return run.line == row.nicknameLine ? Fate::Nickname : Fate::Card;
        if (run.line > row.numberLine) return Fate::OtherColumn;
        if (run.start > row.numberStart) return Fate::OtherColumn;
        if (run.start >= row.indexStart && run.start < row.indexEnd) return Fate::OtherColumn;
        return run.start >= row.nicknameStart && run.start < row.nicknameEnd ? Fate::Nickname : Fate::Card;
    }

    // The running index in front of each row: a short number, or the one
    // after the last row's index (a page of ten thousand members and more).
    bool IsIndexCell(std::string_view cell) const {
        const std::optional<uint64_t> value = ValueOf(cell);
        return value && (cell.size() < kMemberNumberMinDigits || (lastIndex_ && *value == *lastIndex_ + 1));
    }
    void IndexIs(std::string_view cell) {
        if (const std::optional<uint64_t> value = ValueOf(cell)) lastIndex_ = value;
    }

    // The lines that hold a run of ASCII digits, in page order: only they
    // can hold a number cell.
    std::vector<uint32_t> LinesWithAsciiRuns() const {
        std::vector<uint32_t> lines;
        for (const NumberRun& run : paste_.Runs()) {
            if (MayFillACell(run) && (lines.empty() || lines.back() != run.line)) lines.push_back(run.line);
        }
        return lines;
    }

    // Whether an ASCII run may be a cell of its own: nothing but spaces
    // between it and the tabs or line ends around it (a byte of a wide
    // character beside it may be an ideographic space: the cells tell).
    bool MayFillACell(const NumberRun& run) const {
        if (!run.ascii) return false;
        const std::string_view text = paste_.Text();
        const PasteLine& line = paste_.Lines()[run.line];
        std::size_t before = run.start;
        while (before > line.start && text[before - 1] == ' ') --before;
        if (before > line.start && text[before - 1] != '\t' && static_cast<unsigned char>(text[before - 1]) < 0x80) return false;
        std::size_t after = run.start + run.size;
        const std::size_t end = line.start + line.size;
        while (after < end && text[after] == ' ') ++after;
        return after == end || text[after] == '\t' || static_cast<unsigned char>(text[after]) >= 0x80;
    }

    // The number cells of a line that may be its row's number: a cell
    // follows them (or a tab ends them), and they are no digit-only nickname
    // or card standing right before another number cell.
    void Candidates(const Cells& cells, std::vector<std::size_t>& out) const {
        out.clear();
        const auto number = [&](std::size_t i) { return i < cells.all.size() && IsNumberCell(TextOf(cells.all[i])); };
        for (std::size_t i = 0; i < cells.all.size(); ++i) {
            if (!number(i) || IsRunningIndex(cells.all[i])) continue;
            const bool next = i + 1 < cells.all.size();
            if (!next && !cells.all[i].tabAfter) continue;
            if (next && number(i + 1)) continue;
            if (next && number(i + 2)) continue;  // a nickname and a card before the number
            out.push_back(i);
        }
    }

    // Whether the cell is a list's or a sheet's running index (RunningIndexRuns).
    bool IsRunningIndex(const PasteCell& cell) const {
        if (f_.indexRuns.empty()) return false;
        const std::vector<NumberRun>& runs = paste_.Runs();
        for (std::size_t i = paste_.FirstRunOn(cell.line); i < runs.size() && runs[i].line == cell.line; ++i) {
            if (runs[i].start == cell.start) return f_.IsIndexRun(i);
        }
        return false;
    }

    uint32_t RelativeColumn(const Cells& cells, std::size_t i) const {
        return static_cast<uint32_t>(i - std::min(cells.firstFilled, i));
    }

    // Where the copy's rows put their numbers: the column (from the line's
    // first cell that holds anything) of the rows a line that hold one
    // candidate followed by a cell. Worked out the first time a line needs
    // it (one with several candidates, or one at its end).
    std::optional<uint32_t> NumberColumn(const std::vector<uint32_t>& lines) {
        if (column_) return *column_;
        Cells cells;
        std::vector<std::size_t> candidates;
        std::map<uint32_t, std::size_t> columns;
        for (const uint32_t line : lines) {
            cells.Read(paste_, line);
            if (cells.filled < 2) continue;
            Candidates(cells, candidates);
            if (candidates.size() == 1 && candidates[0] + 1 < cells.all.size()) ++columns[RelativeColumn(cells, candidates[0])];
        }
        std::optional<uint32_t> column;
        std::size_t most = 0;
        for (const auto& [at, count] : columns) {
            if (count > most) {
                most = count;
                column = at;
            }
        }
        column_ = column;
        return column;
    }

    // The rows, in page order.
    void FindRows() {
        const std::vector<uint32_t> lines = LinesWithAsciiRuns();
        Cells cells;
        std::vector<std::size_t> candidates;
        for (const uint32_t line : lines) {
            if (!rows_.empty() && line <= rows_.back().last) continue;
            cells.Read(paste_, line);
            if (cells.filled == 0) continue;
            if (cells.all.size() == 1 && !cells.all[0].tabAfter) {
                ReadCellALine(line, cells);
                continue;
            }
            if (cells.filled < 2) continue;  // a nickname of digits, or a number with its tab: the next row's, or cut
            Candidates(cells, candidates);
            const bool clear = candidates.size() == 1 && candidates[0] + 1 < cells.all.size();
            const std::optional<uint32_t> column = clear ? std::nullopt : NumberColumn(lines);
            std::optional<std::size_t> number = clear ? std::optional(candidates[0]) : std::nullopt;
            for (const std::size_t i : candidates) {  // where the copy's rows put their numbers
                if (number || !column) break;
                if (RelativeColumn(cells, i) == *column) number = i;
            }
            for (std::size_t pass = 0; pass < 2 && !number; ++pass) {  // right before a gender word, else the first
                for (const std::size_t i : candidates) {
                    const bool followed = i + 1 < cells.all.size();
                    if (!followed && column) continue;  // a number at the line's end, where no row puts one
                    if (pass == 0 && !(followed && IsGenderWord(TextOf(cells.all[i + 1])))) continue;
                    number = i;
                    break;
                }
            }
            if (!number) continue;
            ReadRowLine(line, cells, *number);
        }
        // The cells after a number on lines of their own: up to the next row.
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            Row& row = rows_[i];
            if (!row.cellALine) continue;
            const uint32_t next = i + 1 < rows_.size() ? rows_[i + 1].first : paste_.LineCount();
            row.last = std::max(row.last, std::min(next, row.numberLine + tail_ + 1) - 1);
        }
    }

    // Walks up from the line above `line` over lines of one cell or none (a
    // nickname, a card, an empty nickname) to the running index, at most
    // three lines, never into the row before: the index's line, if found.
    std::optional<uint32_t> IndexAbove(uint32_t line) {
        const uint32_t floor = rows_.empty() ? 0 : rows_.back().last + 1;
        Cells cells;
        for (uint32_t above = line; above > floor && line - above < 3;) {
            --above;
            cells.Read(paste_, above);
            if (cells.filled > 1) break;
            if (const std::optional<std::size_t> single = cells.Single()) {
                if (IsIndexCell(cells.Text(paste_, *single))) {
                    IndexIs(cells.Text(paste_, *single));
                    return above;
                }
            }
        }
        return std::nullopt;
    }

    // The nickname line of a row whose index is not in the copy, as today's
    // page copies it: a line of one cell ending in a tab right above the
    // number's line, or above the card's (a line of one cell without a tab).
    std::optional<uint32_t> NicknameAbove(uint32_t line) const {
        Cells cells;
        const auto single = [&](uint32_t at, bool tab) {
            cells.Read(paste_, at);
            return cells.all.size() == 1 && cells.all[0].size > 0 && cells.all[0].tabAfter == tab;
        };
        if (line >= 1 && single(line - 1, true)) return line - 1;
        if (line >= 2 && single(line - 1, false) && single(line - 2, true)) return line - 2;
        return std::nullopt;
    }

    // A row whose number is cell `number` of `line`, on a line of several cells.
    void ReadRowLine(uint32_t line, const Cells& cells, std::size_t number) {
        Row row;
        row.numberLine = row.last = line;
        row.numberStart = cells.all[number].start;
        row.numberColumn = cells.all[number].column;
        if (number == cells.firstFilled) {
            // Today's layout: the index, nickname and card above.
            const std::optional<uint32_t> index = IndexAbove(line);
            row.anchored = index.has_value();
            if (index) {
                row.first = *index;
                row.indexLine = *index;
                if (*index + 1 < line) row.nicknameLine = *index + 1;
            } else if (const std::optional<uint32_t> nickname = rows_.empty() ? NicknameAbove(line) : std::nullopt) {
                row.first = *nickname;  // a selection that starts inside the first row
                row.nicknameLine = *nickname;
            } else {
                row.first = line;
            }
        } else {
            // A row a line: the index, nickname and card before the number.
            row.first = line;
            std::size_t nickname = cells.firstFilled;
            if (IsIndexCell(TextOf(cells.all[cells.firstFilled]))) {
                row.anchored = true;
                const PasteCell& index = cells.all[cells.firstFilled];
                row.indexStart = index.start;
                row.indexEnd = index.start + index.size;
                IndexIs(TextOf(index));
                nickname = cells.firstFilled + 1;
            }
            if (nickname < number) {
                row.nicknameStart = cells.all[nickname].start;
                row.nicknameEnd = cells.all[nickname].start + cells.all[nickname].size;
            }
        }
        rows_.push_back(row);
    }

    // A number alone on its line: a row a cell a line when its gender cell
    // (any cell but a number, or an empty line) follows, under the row's
    // index or where the copy's rows are laid out so.
    void ReadCellALine(uint32_t line, const Cells& cells) {
        if (!IsNumberCell(TextOf(cells.all[0])) || line + 1 >= paste_.LineCount()) return;
        Cells next;
        next.Read(paste_, line + 1);
        if (next.filled > 1 || (next.filled == 1 && next.all.size() > 1)) return;
        if (const std::optional<std::size_t> single = next.Single()) {
            const std::string_view gender = next.Text(paste_, *single);
            if (AllAsciiDigits(gender)) return;  // a number or an index: no gender
            if (line + 2 < paste_.LineCount()) {
                Cells after;
                after.Read(paste_, line + 2);
                const std::optional<std::size_t> third = after.Single();
                // A digit-only nickname and a card right before the row's own number.
                if (third && after.all.size() == 1 && IsNumberCell(after.Text(paste_, *third))) return;
            }
        }
        const std::optional<uint32_t> index = IndexAbove(line);
        const bool laidOut = cellALine_ || f_.page.tableHeadings;
        if (!index && !(laidOut && next.filled == 1)) return;
        Row row;
        row.first = index.value_or(line);
        row.indexLine = index.value_or(kNone);
        row.numberLine = line;
        row.last = line + 1;
        row.numberStart = cells.all[0].start;
        row.anchored = index.has_value();
        row.cellALine = true;
        if (index && *index + 1 < line) row.nicknameLine = *index + 1;
        if (!rows_.empty() && rows_.back().cellALine) {
            tail_ = std::max<uint32_t>(1, std::min<uint32_t>(row.first - rows_.back().numberLine - 1, 6));
        }
        cellALine_ = true;
        rows_.push_back(row);
    }

    // A copy whose selection ends in the row after the last one read (its
    // running index begun), in a cell of digits: the row's number, whole or
    // cut short, or its card. A whole cell (a tab after it) where the rows
    // before put their numbers is the number; the cell right after the index
    // is the nickname; any other cannot be told, and the row is left out.
    void FindCutRow() {
        const uint32_t from = rows_.empty() ? 0 : rows_.back().last + 1;
        Cells cells;
        std::optional<uint32_t> indexLine;
        std::vector<PasteCell> after;  // the cells after the index, empty ones too
        bool tabs = true;              // the index and the cells after it end in tabs, as today's page copies them
        for (uint32_t line = from; line < paste_.LineCount(); ++line) {
            cells.Read(paste_, line);
            if (cells.filled == 0) continue;
            std::size_t i = 0;
            if (!indexLine) {
                if (!IsIndexCell(cells.Text(paste_, cells.firstFilled))) continue;  // not yet the next row
                indexLine = line;
                tabs = cells.all[cells.firstFilled].tabAfter;
                i = cells.firstFilled + 1;
            }
            for (; i < cells.all.size(); ++i) {
                after.push_back(cells.all[i]);
                if (after.size() > 6) return;  // more than a begun row holds
            }
        }
        std::vector<PasteCell> filled;
        for (const PasteCell& cell : after) {
            if (cell.size > 0) filled.push_back(cell);
        }
        if (!indexLine || filled.empty() || filled.size() > 3) return;
        const PasteCell& last = filled.back();
        if (!IsNumberCell(TextOf(last))) return;
        for (const PasteCell& cell : filled) {
            if (IsIndexCell(TextOf(cell))) return;
        }
        if (rows_.empty() && !(tabs && filled[0].tabAfter)) return;  // not laid out as the page copies a row
        CutRow cut{*indexLine, last.start, TextOf(last)};
        const uint32_t numberColumn = rows_.empty() ? 0 : rows_.back().numberColumn;
        if (filled.size() == 1) {
            cut.fate = Fate::Nickname;
        } else if (last.tabAfter && last.column == numberColumn) {
            cut.fate = Fate::Member;
        }
        cut_ = cut;
    }

    // The page above the first row: from the first line of the page's own
    // words (or the first row) up, over the lines that hold no number
    // outside brackets (the group's name, the selector), and the page's
    // words wherever they stand. Without a row: the page's words and the
    // lines around them that hold no number outside brackets.
    void FindHead() {
        const std::vector<uint32_t>& pageLines = f_.page.lines;
        for (const uint32_t line : pageLines) head_.Add(line);
        ClaimTitlesAbove(pageLines);
        std::optional<uint32_t> firstRow;
        if (!rows_.empty()) firstRow = rows_.front().first;
        if (cut_ && (!firstRow || cut_->first < *firstRow)) firstRow = cut_->first;
        uint32_t top, bottom;
        if (firstRow) {
            top = pageLines.empty() || pageLines.front() >= *firstRow ? *firstRow : pageLines.front();
            bottom = *firstRow;
        } else {
            // Headings alone may be a sheet's: only the site's own page has
            // more of its lines around its words.
            if (pageLines.empty() || !f_.page.ShowSitePage()) return;
            top = pageLines.front();
            bottom = pageLines.back() + 1;
            while (bottom < paste_.LineCount() && IsTitleLine(paste_, bottom)) ++bottom;
        }
        while (top > 0 && IsTitleLine(paste_, top - 1)) --top;
        head_.Add(top, bottom);
    }

    // The title lines (IsTitleLine) right above a row or a line of the
    // page's own words, wherever they stand: the page's top copied again
    // below its rows, the group's name above a selection.
    void ClaimTitlesAbove(const std::vector<uint32_t>& pageLines) {
        LineClaim anchors;
        for (const uint32_t line : pageLines) anchors.Add(line);
        for (const Row& row : rows_) anchors.Add(row.first, row.last + 1);
        if (anchors.Empty()) return;
        // Walked up from the last line with a number: the lines between two
        // of them hold none, and are title lines themselves.
        const std::vector<NumberRun>& runs = paste_.Runs();
        bool anchored = false;
        uint32_t below = paste_.LineCount();  // the line walked last
        for (std::size_t i = runs.size(); i-- > 0;) {
            const uint32_t line = runs[i].line;
            if (line == below) continue;
            if (!anchors.Within(line + 1, below).Empty()) anchored = true;
            below = line;
            if (anchors.Holds(line)) {
                anchored = true;
            } else if (anchored && IsTitleLine(paste_, line)) {
                head_.Add(line);
            } else {
                anchored = false;
            }
        }
    }

    const PasteFacts& f_;
    const Paste& paste_;
    std::vector<Row> rows_;
    std::optional<CutRow> cut_;
    LineClaim head_;
    std::optional<uint64_t> lastIndex_;  // the last row's running index
    std::optional<std::optional<uint32_t>> column_;  // NumberColumn, once worked out
    bool cellALine_ = false;  // the rows so far are laid out a cell a line
    uint32_t tail_ = 4;       // how many cells follow a number so laid out: gender, Q-age, join date, last speech
};

}  // namespace

std::unique_ptr<KindReading> StartMemberTable(const PasteFacts& facts, const PatternMatcher&) {
    return std::make_unique<TableReading>(facts);
}
