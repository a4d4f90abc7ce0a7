#include "extract/MemberAddresses.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "extract/PlatformRobots.h"
#include "win/Controls.h"
#include "win/Wide.h"

namespace {

// Searching code page 936 text byte by byte: a tab, a line feed, a blank, an
// ASCII digit, letter or sign is a byte of its own there (never the second
// byte of a character), so each is found exactly where it stands; a
// character of two bytes is looked for as both, starting at a character.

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
std::optional<int32_t> SearchCount(std::string_view page) {
    std::optional<int32_t> count;
    ForEachOccurrence(page, "共搜索出含", [&](std::size_t at) {
        const std::string_view line = page.substr(0, std::min(page.find('\n', at), page.size()));
        ForEachOccurrence(line.substr(at), "的群成员", [&](std::size_t after) {
            count = FigureAfter(line, at + after, true, "人");
            return count.has_value();
        });
        return count.has_value();
    });
    if (count) return count;
    ForEachOccurrence(page, "共", [&](std::size_t at) {
        count = FigureAfter(page, at, false, "人符合条件");
        return count.has_value();
    });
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

// The options every rule runs with: case-insensitive, not multi-line, global,
// quote markers substituted.
bool RunPattern(RegexObject& regex, TextRef pattern, TextRef subject) {
    return regex.Create(pattern, subject, false, false, true, true);
}

Text MissingMembersQuestion(int32_t listed, int32_t copied) {
    const std::string page = std::to_string(listed), copy = std::to_string(copied);
    return ConcatText("页面上列出了 ", page.c_str(), " 位成员，复制的内容里只有 ", copy.c_str(),
                      " 位。成员列表要往下滚动才会一批批加载出来，还没加载的成员没有被复制。\r\n\r\n"
                      "建议点“否”：回到浏览器，一直往下滚动到最后一位成员出现，再全选（Ctrl+A）、复制（Ctrl+C）；"
                      "然后在中间的框里按 Ctrl+A、Ctrl+V，替换原来的内容，再点“2.一键取出群成员邮箱”。\r\n\r\n"
                      "仍然只取出这 ",
                      copy.c_str(), " 位成员的邮箱吗？");
}

}  // namespace

std::optional<int32_t> ListedMemberCount(TextRef pageText) {
    const std::string_view page = pageText.View();
    if (const std::optional<int32_t> found = SearchCount(page)) return found;
    return GroupCount(page);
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

bool IsNumberList(TextRef pageText) {
    std::string_view text = pageText.View();
    const std::size_t headingEnd = After(text, SkipCellBreaks(text, 0), "QQ号");
    if (headingEnd != std::string_view::npos) text.remove_prefix(headingEnd);
    static constexpr std::string_view kWideSeparators[] = {"，", "；", "、", kIdeographicSpace};
    int numbers = 0;
    std::size_t run = 0;
    for (std::size_t at = 0; at < text.size();) {
        if (IsAsciiDigit(text[at])) {
            if (run++ == 0) ++numbers;
            ++at;
            continue;
        }
        if (run > 0 && run < 5) return false;
        run = 0;
        const char c = text[at];
        if (c == '\r' || c == '\n' || c == ' ' || c == '\t' || c == ',' || c == ';') {
            ++at;
            continue;
        }
        const auto wide = std::find_if(std::begin(kWideSeparators), std::end(kWideSeparators),
                                       [&](std::string_view s) { return text.substr(at, 2) == s; });
        if (wide == std::end(kWideSeparators)) return false;
        at += 2;
    }
    return numbers > 0 && (run == 0 || run >= 5);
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
    case PageKind::ManagementPage:
        return RunPattern(regex, kManagementLabelPattern, ConcatText("\n", pageText));
    case PageKind::NumberList:
        return RunPattern(regex, kListedNumberPattern, pageText);
    case PageKind::OlderPage:
        break;
    }
    return RunPattern(regex, kMemberNumberPattern, pageText);
}

std::optional<MemberNumbers> ReadMemberNumbers(RegexObject& regex, TextRef pageText, HWND owner) {
    // Runs a pattern or the rule of a kind of page; a failure of the engine is told here.
    const auto told = [&](bool ran) {
        if (!ran) ShowMessageBox(owner, kRegexFailedMessage, MB_ICONERROR);
        return ran;
    };
    const auto run = [&](PageKind kind) { return told(RunMemberRule(regex, kind, pageText)); };

    // What kind of page it is, from what the page shows, in this order: the
    // table's count line or headings; numbers alone; the table's rows; the
    // management page's labels; else an older page. The quick looks spare
    // most pages the searches that cannot find anything in them. Each rule
    // that decides leaves its matches in `regex` for the next step.
    MemberNumbers found;
    const bool tableShown = ShowsMemberTable(pageText);
    if (!tableShown && IsNumberList(pageText)) {
        found.kind = PageKind::NumberList;
        return run(found.kind) ? std::optional(std::move(found)) : std::nullopt;
    }
    if (tableShown || MayHoldMemberRows(pageText)) {
        // A row the copy ends inside is looked for first, in the copy's last
        // lines, so that the rows' matches stay in `regex`.
        Text cutLastRow;
        if (MayEndInsideARow(pageText.View())) {
            const Text lastLines = ConcatText("\n", TextRef(LastLines(pageText.View())));
            if (!told(RunPattern(regex, kCutLastRowPattern, lastLines))) return std::nullopt;
            if (regex.GetMatchCount() > 0) cutLastRow = regex.GetSubMatchText(1, 1);
        }
        if (!run(PageKind::MemberTable)) return std::nullopt;
        found.rows = regex.GetMatchCount();
        if (tableShown || found.rows > 0) {
            found.kind = PageKind::MemberTable;
            // It counts only where whole rows before it show the table's layout.
            if (found.rows > 0 && !cutLastRow.IsEmpty()) {
                found.cutLastRow = std::move(cutLastRow);
                ++found.rows;
            }
            found.listed = ListedMemberCount(pageText);
            return found;
        }
    }
    if (MayHoldLabels(pageText)) {
        if (!run(PageKind::ManagementPage)) return std::nullopt;
        if (regex.GetMatchCount() > 0) {
            found.kind = PageKind::ManagementPage;
            return found;
        }
    }
    found.kind = PageKind::OlderPage;
    return run(found.kind) ? std::optional(std::move(found)) : std::nullopt;
}

int32_t WriteAddressLines(const RegexObject& regex, const MemberNumbers& found, const LineWriter& writeLine) {
    int32_t lines = 0;
    const auto write = [&](const Text& number) {
        if (found.kind != PageKind::OlderPage && IsPlatformRobot(number.View())) return;
        writeLine(ConcatText(number, kAddressSuffix.data()));
        ++lines;
    };
    const int32_t count = regex.GetMatchCount();
    for (int32_t i = 1; i <= count; ++i) {
        // An empty submatch gives empty digits, and the line is the suffix alone.
        const Text group = regex.GetSubMatchText(i, 1);
        write(found.kind == PageKind::OlderPage ? TextBetween(group, "(", ")") : group);
    }
    if (!found.cutLastRow.IsEmpty()) write(found.cutLastRow);
    return lines;
}

int32_t ExtractMemberAddresses(TextRef pageText, const LineWriter& writeLine, const char* engineProgId,
                               HWND owner) {
    RegexObject regex(engineProgId);
    const std::optional<MemberNumbers> found = ReadMemberNumbers(regex, pageText, owner);
    if (!found) return 0;
    if (found->kind == PageKind::MemberTable) {
        if (found->rows == 0) {
            ShowMessageBox(owner, kNoMemberListMessage, 0);
            return 0;
        }
        // Fewer rows than the page lists: the rest had not loaded when the
        // page was copied. Only the user can say whether to go on without them.
        if (found->listed && found->rows < *found->listed &&
            ShowMessageBox(owner, MissingMembersQuestion(*found->listed, found->rows),
                           MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
            return 0;
        }
    }
    const int32_t lines = WriteAddressLines(regex, *found, writeLine);
    if (lines == 0) ShowMessageBox(owner, kNoMatchMessage, MB_ICONERROR);
    return lines;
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
    ExtractMemberAddresses(page, [&lines](const Text& line) { lines.append(line.View()); }, engineProgId, pasteBox);
    if (!lines.empty()) AppendEditText(outputBox, Text::Adopt(std::move(lines)));
}
