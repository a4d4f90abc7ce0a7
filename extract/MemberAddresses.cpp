#include "extract/MemberAddresses.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_set>

#include "extract/ManagementPage.h"
#include "extract/MemberNumber.h"
#include "extract/NumberList.h"
#include "extract/PlatformRobots.h"
#include "win/Controls.h"
#include "win/Wide.h"

namespace {

// Searching code page 936 text byte by byte: a byte below 0x40 (a tab, a
// line break, a blank, an ASCII digit, and the signs ! to ? among them the
// colon, the comma and the semicolon) is never the second byte of a
// character, so each is found exactly where it stands. A letter or a sign
// from 0x40 up can be one ("癚" is B0 51, the second byte a "Q"): such a byte
// is only taken where it starts a character, and a character of two bytes is
// looked for as both, starting at a character.

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// The position after `word` when the text holds it at `at`, else npos.
std::size_t After(std::string_view text, std::size_t at, std::string_view word) {
    return text.substr(at, word.size()) == word ? at + word.size() : std::string_view::npos;
}

// The position after a colon, ASCII or full-width, at `at`, else npos.
std::size_t AfterColon(std::string_view text, std::size_t at) {
    const std::size_t ascii = After(text, at, ":");
    return ascii != std::string_view::npos ? ascii : After(text, at, "：");
}

// The number whose digits start at `at`, and the position after them; nothing
// when no digit is there (or the number has more digits than a count can).
std::optional<int32_t> NumberAt(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    int64_t value = 0;
    while (at < text.size() && IsAsciiDigit(text[at]) && at - start < 9) value = value * 10 + (text[at++] - '0');
    if (at == start || (at < text.size() && IsAsciiDigit(text[at]))) return std::nullopt;
    return static_cast<int32_t>(value);
}

// Each start of `word` in the text that begins a character.
template <class Visit>
void ForEachOccurrence(std::string_view text, std::string_view word, Visit&& visit) {
    std::size_t next = 0;  // the first byte that starts a character, searching on from here
    for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        while (next < at) next += CharWidthAt(text, next);
        if (next == at && visit(at + word.size())) return;
    }
}

// The figure of "label: N then" whose label ends at `at`: blanks, a colon
// (ASCII or full-width; when `colon`), blanks, the figure, blanks and `then`.
// Nothing when the text reads otherwise.
std::optional<int32_t> FigureAfter(std::string_view text, std::size_t at, bool colon, std::string_view then) {
    at = SkipBlanks(text, at);
    if (colon) {
        at = AfterColon(text, at);
        if (at == std::string_view::npos) return std::nullopt;
        at = SkipBlanks(text, at);
    }
    const std::optional<int32_t> figure = NumberAt(text, at);
    if (!figure || After(text, SkipBlanks(text, at), then) == std::string_view::npos) return std::nullopt;
    return figure;
}

// "群成员人数: 495/500": the first figure, the group's members.
std::optional<int32_t> GroupCount(std::string_view page) {
    std::optional<int32_t> count;
    ForEachOccurrence(page, "群成员人数", [&](std::size_t at) {
        count = FigureAfter(page, at, true, "/");
        return count.has_value();
    });
    return count;
}

// The rows a search or a filter left: "共搜索出含“X”的群成员：N 人" or
// "…共 N 人符合条件".
std::optional<int32_t> SearchCount(std::string_view page, ListedBy& by) {
    std::optional<int32_t> count;
    ForEachOccurrence(page, "共搜索出含", [&](std::size_t at) {
        const std::string_view line = page.substr(0, std::min(page.find('\n', at), page.size()));
        ForEachOccurrence(line.substr(at), "的群成员", [&](std::size_t after) {
            count = FigureAfter(line, at + after, true, "人");
            return count.has_value();
        });
        return count.has_value();
    });
    if (count) {
        by = ListedBy::Search;
        return count;
    }
    ForEachOccurrence(page, "共", [&](std::size_t at) {
        count = FigureAfter(page, at, false, "人符合条件");
        return count.has_value();
    });
    if (count) by = ListedBy::Filter;
    return count;
}

// The position after the line breaks, blanks and tabs at `at`.
std::size_t SkipCellBreaks(std::string_view text, std::size_t at) {
    for (;;) {
        const std::size_t blanksEnd = SkipBlanks(text, at);
        if (blanksEnd < text.size() && (text[blanksEnd] == '\r' || text[blanksEnd] == '\n')) {
            at = blanksEnd + 1;
        } else {
            return blanksEnd;
        }
    }
}

// The last lines of the copy, at most about this many bytes, starting at a
// line: enough for a row's index, nickname, card and number.
constexpr std::size_t kLastLinesBytes = 1024;

std::string_view LastLines(std::string_view page) {
    if (page.size() <= kLastLinesBytes) return page;
    const std::size_t lineStart = page.find('\n', page.size() - kLastLinesBytes);
    return lineStart == std::string_view::npos ? page.substr(page.size() - kLastLinesBytes) : page.substr(lineStart);
}

// Whether the copy may end inside a row, right after its number or its
// gender cell: its last cell, less a gender cell, ends in five digits or
// more. A copy that ends after a whole row (a date, "-") is spared the look.
bool MayEndInsideARow(std::string_view page) {
    const auto trimBreaks = [&] {
        while (!page.empty() && (page.back() == '\t' || page.back() == '\r' || page.back() == '\n' || page.back() == ' '))
            page.remove_suffix(1);
    };
    trimBreaks();
    for (const std::string_view gender : {"男", "女", "未知"}) {
        if (page.size() > gender.size() && page.substr(page.size() - gender.size()) == gender) {
            const char before = page[page.size() - gender.size() - 1];
            if (before != '\t' && before != '\n') return false;
            page.remove_suffix(gender.size());
            trimBreaks();
            break;
        }
    }
    std::size_t digits = 0;
    while (digits < page.size() && IsAsciiDigit(page[page.size() - 1 - digits])) ++digits;
    return digits >= 5;
}

// The options every pattern runs with: case-insensitive, not multi-line,
// global, quote markers substituted.
bool RunPattern(RegexObject& regex, TextRef pattern, TextRef subject) {
    return regex.Create(pattern, subject, false, false, true, true);
}

// Whether the cut last row's number is shown to be the number cell: a card
// stands before it, or the row's empty card cell, or a cell break or the
// gender cell after it. Else it may as well be a card of digits whose row
// the selection cut off before its number.
bool CutRowShowsItsNumber(const RegexObject& regex) {
    const Text breaks = regex.GetSubMatchText(1, 1), card = regex.GetSubMatchText(1, 2);
    const Text after = regex.GetSubMatchText(1, 4);
    return !card.IsEmpty() || breaks.View().find("\t\t") != std::string_view::npos ||
           after.View().find_first_not_of("\r\n ") != std::string_view::npos;
}

// Every match's first group, in match order.
void CollectGroups(const RegexObject& regex, std::vector<std::string>& numbers) {
    const int32_t count = regex.GetMatchCount();
    numbers.reserve(numbers.size() + static_cast<std::size_t>(count));
    for (int32_t i = 1; i <= count; ++i) numbers.emplace_back(regex.GetSubMatchText(i, 1).View());
}

}  // namespace

std::optional<int32_t> ListedMemberCount(TextRef pageText, ListedBy* by) {
    const std::string_view page = pageText.View();
    ListedBy source = ListedBy::Group;
    std::optional<int32_t> found = SearchCount(page, source);
    if (!found) found = GroupCount(page);
    if (by) *by = source;
    return found;
}

bool ShowsMemberTable(TextRef pageText) {
    const std::string_view page = pageText.View();
    if (GroupCount(page)) return true;
    bool headings = false;
    ForEachOccurrence(page, "群名片", [&](std::size_t at) {
        at = After(page, SkipCellBreaks(page, at), "QQ号");
        headings = at != std::string_view::npos && After(page, SkipCellBreaks(page, at), "性别") != std::string_view::npos;
        return headings;
    });
    return headings;
}

bool MayHoldMemberRows(TextRef pageText) {
    const std::string_view page = pageText.View();
    for (const std::string_view gender : {"\t男", "\t女", "\t未知", "\n男", "\n女", "\n未知"}) {
        if (page.find(gender) != std::string_view::npos) return true;
    }
    return false;
}

bool MayHoldLabels(TextRef pageText) {
    const std::string_view page = pageText.View();
    // The label's "QQ" is matched without regard to case, as the pattern is.
    const auto isQ = [](char c) { return c == 'Q' || c == 'q'; };
    for (const std::string_view colon : {":", "："}) {
        for (std::size_t at = page.find(colon, 2); at != std::string_view::npos; at = page.find(colon, at + 1)) {
            if (isQ(page[at - 2]) && isQ(page[at - 1])) return true;
        }
    }
    return false;
}

bool RunMemberRule(RegexObject& regex, PageKind kind, TextRef pageText) {
    switch (kind) {
    case PageKind::MemberTable:
        return RunPattern(regex, kMemberRowPattern, ConcatText("\n", pageText));
    case PageKind::OlderPage:
        return RunPattern(regex, kMemberNumberPattern, pageText);
    case PageKind::ManagementPage:
    case PageKind::NumberList:
        break;
    }
    return false;
}

std::optional<MemberNumbers> ReadMemberNumbers(RegexObject& regex, TextRef pageText, HWND owner) {
    // Runs a pattern; a failure of the engine is told here.
    const auto told = [&](bool ran) {
        if (!ran) ShowMessageBox(owner, kRegexFailedMessage, MB_ICONERROR);
        return ran;
    };
    const std::string_view page = pageText.View();

    // What kind of page it is, from what the page shows, in this order: the
    // table's count line, headings or rows; the management page's labels;
    // bracketed member numbers; members one a line. The quick looks spare
    // most pages the searches that cannot find anything in them.
    MemberNumbers found;
    const bool tableShown = ShowsMemberTable(pageText);
    if (tableShown || MayHoldMemberRows(pageText)) {
        // A row the copy ends inside is looked for first, in the copy's last lines.
        std::optional<std::string> cutLastRow;
        if (MayEndInsideARow(page)) {
            const Text lastLines = ConcatText("\n", TextRef(LastLines(page)));
            if (!told(RunPattern(regex, kCutLastRowPattern, lastLines))) return std::nullopt;
            if (regex.GetMatchCount() > 0 && CutRowShowsItsNumber(regex)) {
                cutLastRow = std::string(regex.GetSubMatchText(1, 3).View());
            }
        }
        if (!told(RunMemberRule(regex, PageKind::MemberTable, pageText))) return std::nullopt;
        CollectGroups(regex, found.numbers);
        if (!found.numbers.empty()) {
            found.kind = PageKind::MemberTable;
            // It counts only where whole rows before it show the table's layout.
            if (cutLastRow) found.numbers.push_back(std::move(*cutLastRow));
            found.listed = ListedMemberCount(pageText, &found.listedBy);
            return found;
        }
    }
    if (MayHoldLabels(pageText)) {
        found.numbers = ReadManagementLabels(page);
        if (!found.numbers.empty()) {
            found.kind = PageKind::ManagementPage;
            return found;
        }
    }
    if (tableShown) {
        // The table without a row: nothing to read by another kind's rule.
        found.kind = PageKind::MemberTable;
        found.listed = ListedMemberCount(pageText, &found.listedBy);
        return found;
    }
    if (!told(RunMemberRule(regex, PageKind::OlderPage, pageText))) return std::nullopt;
    const int32_t count = regex.GetMatchCount();
    for (int32_t i = 1; i <= count; ++i) {
        const Text digits = TextBetween(regex.GetSubMatchText(i, 1), "(", ")");
        if (IsMemberNumberLength(digits.View())) found.numbers.emplace_back(digits.View());
    }
    if (!found.numbers.empty()) {
        found.kind = PageKind::OlderPage;
        return found;
    }
    if (std::optional<NumberListReading> list = ReadNumberList(page)) {
        found.kind = PageKind::NumberList;
        found.numbers = std::move(list->numbers);
        found.leftOut = std::move(list->leftOut);
    }
    return found;
}

MemberList MembersOf(const MemberNumbers& found) {
    MemberList members;
    members.addresses.reserve(found.numbers.size());
    if (found.kind == PageKind::OlderPage) {
        members.addresses.assign(found.numbers.begin(), found.numbers.end());
        members.members = static_cast<int32_t>(found.numbers.size());
        return members;
    }
    std::unordered_set<std::string_view> seen;
    seen.reserve(found.numbers.size());
    for (const std::string& number : found.numbers) {
        if (!seen.insert(number).second) continue;
        ++members.members;
        if (!IsPlatformRobot(number)) members.addresses.push_back(number);
    }
    return members;
}

int32_t WriteAddressLines(const MemberList& members, const LineWriter& writeLine) {
    for (const std::string_view number : members.addresses) writeLine(ConcatText(TextRef(number), kAddressSuffix.data()));
    return static_cast<int32_t>(members.addresses.size());
}

Extraction ExtractMembers(TextRef pageText, const LineWriter& writeLine, const char* engineProgId, HWND owner) {
    Extraction done;
    RegexObject regex(engineProgId);
    const std::optional<MemberNumbers> found = ReadMemberNumbers(regex, pageText, owner);
    if (!found) return done;
    if (found->kind == PageKind::MemberTable && found->numbers.empty()) {
        // The table without a row: a search or filter that found nobody, or
        // a list that had not shown yet.
        const bool nobody = found->listed && *found->listed == 0 && found->listedBy != ListedBy::Group;
        ShowMessageBox(owner,
                       !nobody ? kNoMemberListMessage
                       : found->listedBy == ListedBy::Search ? kSearchFoundNobodyMessage
                                                              : kFilterFoundNobodyMessage,
                       0);
        return done;
    }
    const MemberList members = MembersOf(*found);
    // Fewer members than the page lists: the rest had not loaded when the
    // page was copied. Only the user can say whether to go on without them.
    if (found->kind == PageKind::MemberTable && found->listed && members.members < *found->listed &&
        ShowMessageBox(owner,
                       MissingMembersQuestion(*found->listed, members.members,
                                              static_cast<int32_t>(members.addresses.size())),
                       MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
        return done;
    }
    if (members.addresses.empty()) {
        ShowMessageBox(owner, kNothingReadMessage, MB_ICONERROR);
        return done;
    }
    done.lines = WriteAddressLines(members, writeLine);
    done.leftOut = found->leftOut;
    return done;
}

void TellLeftOutLines(const Extraction& done, HWND owner) {
    if (done.lines > 0 && !done.leftOut.empty()) ShowMessageBox(owner, LeftOutLinesMessage(done.lines, done.leftOut), 0);
}

int32_t ExtractMemberAddresses(TextRef pageText, const LineWriter& writeLine, const char* engineProgId,
                               HWND owner) {
    const Extraction done = ExtractMembers(pageText, writeLine, engineProgId, owner);
    TellLeftOutLines(done, owner);
    return done.lines;
}

Text ReadPasteBox(HWND pasteBox) {
    std::wstring page = GetControlUtf16(pasteBox);
    std::replace(page.begin(), page.end(), L'\u00A0', L' ');
    return TextFromWide(page);
}

void OnExtractClick(HWND pasteBox, HWND outputBox, const char* engineProgId) {
    const Text page = ReadPasteBox(pasteBox);
    if (CompareText(page, "") == 0) {
        ShowMessageBox(pasteBox, kEmptyPasteMessage, 0);
        return;
    }
    // The lines are collected and added to the box in one step: the box lays out
    // its whole text again for every addition, which for thousands of members
    // costs far more than the extraction. The user sees the same text, caret and
    // scroll position, and on a failure nothing is added at all.
    std::string lines;
    const Extraction done =
        ExtractMembers(page, [&lines](const Text& line) { lines.append(line.View()); }, engineProgId, pasteBox);
    if (!lines.empty()) AppendEditText(outputBox, Text::Adopt(std::move(lines)));
    TellLeftOutLines(done, pasteBox);
}
