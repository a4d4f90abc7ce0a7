#include "extract/ManagementPage.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "extract/MemberNumber.h"
#include "extract/PageWords.h"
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

// What a cell of a member's entry is.
enum class Role : uint8_t {
    None,           // no member's
    Member,         // the member's own label
    LabelNickname,  // a nickname that reads like a label
    LabelCard,      // a card that reads like a label
    Nickname,
    Card,
    Other,  // the role, a date, or any other cell of the entry
};

struct Cell {
    std::string_view text;
    bool label = false;
    uint32_t line = 0;
    uint32_t start = 0;  // its first byte in the paste
    Role role = Role::None;
};

class ManagementReading : public KindReading {
public:
    explicit ManagementReading(const PasteFacts& facts) : f_(facts), paste_(facts.paste) {}

    Claim ClaimLines() override {
        Claim claim;
        claim.strength = Strength::Weak;
        // Most pastes hold no label's start: spared the rest.
        if (!f_.words.AnyOf(kFirstLabelStart, kLastLabelStart)) return claim;
        std::size_t labels = 0;
        paste_.ForEachLineOfCells([&](std::span<const PasteCell> line) {
            const std::size_t first = cells_.size();
            for (const PasteCell& cell : line) {
                const std::string_view text = paste_.TextOf(cell);
                if (text.empty()) continue;
                const bool label = LabelOf(text).has_value();
                labels += label;
                cardsShown_ = cardsShown_ || IsMemberTail(text);
                cells_.push_back({text, label, cell.line, cell.start});
            }
            if (cells_.size() > first) lines_.push_back({first, cells_.size()});
        });
        if (labels == 0) return claim;
        cardsShown_ = cardsShown_ || !f_.words.ends[kCardHeading].empty() || !f_.words.ends[kNicknameHeading].empty();
        for (std::size_t i = 0; i < lines_.size();) i = LineSize(i) >= 2 ? ReadRow(i) : ReadCellsALine(i);

        std::optional<uint32_t> firstLine;
        for (const Cell& cell : cells_) {
            if (cell.role == Role::None) continue;
            claim.lines.Add(cell.line);
            if (!firstLine) firstLine = cell.line;
        }
        if (firstLine) {
            uint32_t top = *firstLine;
            while (top > 0 && IsTitleLine(paste_, top - 1)) --top;
            head_ = LineSpan{top, *firstLine};
            claim.lines.Add(top, *firstLine);
        }
        if (!FillAList() && beside_ * 2 >= labels) claim.strength = Strength::Strong;
        return claim;
    }

    bool Read(const LineClaim& owned, ReadingOut& out) override {
        for (const LineSpan& span : owned.Spans()) {
            for (std::size_t i = paste_.FirstRunOn(span.begin); i < paste_.Runs().size() && paste_.Runs()[i].line < span.end; ++i) {
                const NumberRun& run = paste_.Runs()[i];
                if (run.line >= head_.begin && run.line < head_.end) {
                    out.account[i].fate = Fate::PageOwn;
                    continue;
                }
                out.account[i].fate = FateOf(CellOf(run));
            }
        }
        return true;
    }

private:
    std::size_t LineSize(std::size_t i) const { return lines_[i].end - lines_[i].begin; }
    Cell& At(std::size_t line, std::size_t column) { return cells_[lines_[line].begin + column]; }

    // The cell that holds the run (cells_ is in page order).
    const Cell* CellOf(const NumberRun& run) const {
        const auto after = std::upper_bound(cells_.begin(), cells_.end(), run.start,
                                            [](uint32_t at, const Cell& cell) { return at < cell.start; });
        if (after == cells_.begin()) return nullptr;
        const Cell& cell = *(after - 1);
        return run.start < cell.start + cell.text.size() ? &cell : nullptr;
    }

    static Fate FateOf(const Cell* cell) {
        if (!cell) return Fate::OtherColumn;
        switch (cell->role) {
        case Role::Member: return Fate::Member;
        case Role::LabelNickname:
        case Role::Nickname: return Fate::Nickname;
        case Role::LabelCard:
        case Role::Card: return Fate::Card;
        case Role::None:
        case Role::Other: break;
        }
        return Fate::OtherColumn;
    }

    // The labels fill a list, one a line, under at most one line of other
    // words (a heading): a list of numbers written as labels, not a page.
    bool FillAList() {
        const auto labelAlone = [&](std::size_t line) { return LineSize(line) == 1 && At(line, 0).label; };
        const std::size_t first = lines_.empty() || labelAlone(0) ? 0 : 1;
        for (std::size_t line = first; line < lines_.size(); ++line) {
            if (!labelAlone(line)) return false;
        }
        return true;
    }

    bool IsRowStartingWithLabel(std::size_t i) { return i < lines_.size() && LineSize(i) >= 2 && At(i, 0).label; }

    // A line of several cells; returns the next line.
    std::size_t ReadRow(std::size_t i) {
        const std::size_t size = LineSize(i);
        std::size_t first = 0;
        while (first < size && !At(i, first).label) ++first;
        if (first == size) return i + 1;  // no label on this row
        std::size_t member = first;
        if (first > 0) {
            At(i, first - 1).role = Role::Nickname;  // beside it
            ++beside_;
        } else if (i > 0 && LineSize(i - 1) == 1) {
            Cell& above = At(i - 1, 0);
            above.role = above.label ? Role::LabelNickname : Role::Nickname;
            ++beside_;
        } else if (At(i, 1).label) {
            At(i, 0).role = Role::LabelNickname;
            member = 1;
        }
        At(i, member).role = Role::Member;
        bool card = false;
        for (std::size_t column = 0; column < size; ++column) {
            Cell& cell = At(i, column);
            if (cell.role != Role::None) continue;
            if (column > member && cell.label) {
                cell.role = Role::LabelCard;
            } else if (column > member && !card && !IsMemberTail(cell.text)) {
                cell.role = Role::Card;
                card = true;
            } else {
                cell.role = Role::Other;
            }
        }
        return i + 1;
    }

    // A run of lines of one cell each, up to the next row or the end;
    // returns the line after it.
    std::size_t ReadCellsALine(std::size_t i) {
        std::size_t end = i;
        while (end < lines_.size() && LineSize(end) == 1) ++end;
        const auto cell = [&](std::size_t at) -> Cell& { return At(i + at, 0); };
        // Its last cell is the nickname of a row that starts with a label.
        const std::size_t cells = end - i - (IsRowStartingWithLabel(end) && At(end - 1, 0).label ? 1 : 0);
        std::vector<std::size_t> members;  // in the run
        for (std::size_t at = 0; at < cells;) {
            if (!cell(at).label) {
                ++at;
                continue;
            }
            std::size_t runEnd = at;
            while (runEnd < cells && cell(runEnd).label) ++runEnd;
            const bool tailFollows = runEnd < cells && IsMemberTail(cell(runEnd).text);
            std::size_t next = at, pairsEnd = runEnd;
            const auto take = [&](std::size_t label) {
                cell(label).role = Role::Member;
                members.push_back(label);
            };
            if (at > 0 && !IsMemberTail(cell(at - 1).text)) {  // right after a nickname: the member's label
                cell(at - 1).role = Role::Nickname;
                take(at);
                ++beside_;
                next = at + 1;
                if ((runEnd - next) % 2 == 1) {
                    if (tailFollows || cardsShown_) {
                        cell(next).role = Role::LabelCard;
                    } else {
                        take(next);  // a member without a nickname
                    }
                    ++next;
                }
            } else if ((runEnd - at) % 2 == 1) {
                if (tailFollows) {
                    cell(runEnd - 1).role = Role::LabelCard;
                    pairsEnd = runEnd - 1;
                } else {
                    take(at);  // a member without a nickname
                    next = at + 1;
                }
            }
            for (; next + 1 < pairsEnd; next += 2) {  // a nickname that reads like a label, its member's label
                cell(next).role = Role::LabelNickname;
                take(next + 1);
                if (at > 0) ++beside_;  // after the member before: where the page puts a nickname
            }
            at = runEnd;
        }
        // Each member's entry: its card and the rest, up to the next
        // member's nickname; after the last, its card and its role and dates.
        for (std::size_t m = 0; m < members.size(); ++m) {
            const std::size_t from = members[m] + 1;
            std::size_t to = cells;
            const bool last = m + 1 == members.size();
            if (!last) {
                to = members[m + 1];
                if (to > 0 && (cell(to - 1).role == Role::Nickname || cell(to - 1).role == Role::LabelNickname)) --to;
            }
            bool card = false;
            for (std::size_t at = from; at < to; ++at) {
                Cell& c = cell(at);
                if (c.role != Role::None) {
                    card = card || c.role == Role::LabelCard;
                    continue;
                }
                const bool tail = IsMemberTail(c.text);
                if (!card && !tail && !c.label) {
                    if (last && at + 1 < to && !IsMemberTail(cell(at + 1).text)) break;  // no card: the words after the page
                    c.role = Role::Card;
                    card = true;
                } else if (tail) {
                    c.role = Role::Other;
                } else if (last) {
                    break;
                } else {
                    c.role = Role::Other;
                }
            }
        }
        return end;
    }

    const PasteFacts& f_;
    const Paste& paste_;
    std::vector<Cell> cells_;
    struct Range {
        std::size_t begin, end;
    };
    std::vector<Range> lines_;  // each line's cells in cells_
    bool cardsShown_ = false;
    std::size_t beside_ = 0;  // members' labels right beside or under a nickname
    LineSpan head_;
};

}  // namespace

std::unique_ptr<KindReading> StartManagementPage(const PasteFacts& facts, const PatternMatcher&) {
    return std::make_unique<ManagementReading>(facts);
}
