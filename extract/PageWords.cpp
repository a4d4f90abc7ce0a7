#include "extract/PageWords.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "extract/PasteText.h"
#include "text/Text.h"

namespace {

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
    const std::optional<int32_t> figure = CountAt(text, at);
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

// 群名片 or 群昵称, then QQ号, then 性别, with nothing but cell breaks between.
bool ShowsTableHeadings(std::string_view page) {
    bool headings = false;
    for (const std::string_view card : {"群名片", "群昵称"}) {
        ForEachOccurrence(page, card, [&](std::size_t at) {
            at = After(page, SkipCellBreaks(page, at), "QQ号");
            headings = at != std::string_view::npos && After(page, SkipCellBreaks(page, at), "性别") != std::string_view::npos;
            return headings;
        });
        if (headings) return true;
    }
    return false;
}

// The words of the site's bar at the top of every page of it, as a cell or
// a word of their own, perhaps in square brackets.
constexpr std::array<std::string_view, 9> kTopBarWords = {
    "首页", "群应用", "群管理", "帮助中心", "群订阅号", "群作业", "反馈", "退出", "切换QQ群",
};
// Only a short cell can be a word of the bar, or hold one beside a group's name.
constexpr std::size_t kTopBarCellBytes = 64;

std::string_view WithoutSquareBrackets(std::string_view word) {
    for (const auto& [open, close] : {std::pair<std::string_view, std::string_view>{"[", "]"}, {"【", "】"}}) {
        if (word.size() > open.size() + close.size() && word.substr(0, open.size()) == open &&
            word.substr(word.size() - close.size()) == close) {
            return word.substr(open.size(), word.size() - open.size() - close.size());
        }
    }
    return word;
}

bool ShowsTopBar(const Paste& paste) {
    uint32_t seen = 0;  // one bit per word of the bar
    for (const PasteCell& cell : paste.Cells()) {
        if (cell.text.empty() || cell.text.size() > kTopBarCellBytes) continue;
        ForEachWord(cell.text, [&](std::string_view word) {
            word = WithoutSquareBrackets(word);
            const auto found = std::find(kTopBarWords.begin(), kTopBarWords.end(), word);
            if (found != kTopBarWords.end()) seen |= 1u << (found - kTopBarWords.begin());
        });
        if ((seen & (seen - 1)) != 0) return true;  // two words or more
    }
    return false;
}

// The result's count in the wordings of the page as it was: a search's
// "共搜索出含“X”的群成员：N 人" (the term X may hold digits) and a filter's
// "…共 N 人符合条件".
std::optional<PageResult> KnownResultLine(std::string_view page) {
    std::optional<int32_t> count;
    ForEachOccurrence(page, "共搜索出含", [&](std::size_t at) {
        const std::string_view line = page.substr(0, std::min(page.find('\n', at), page.size()));
        ForEachOccurrence(line.substr(at), "的群成员", [&](std::size_t after) {
            count = FigureAfter(line, at + after, true, "人");
            return count.has_value();
        });
        return count.has_value();
    });
    if (count) return PageResult{ResultOf::Search, count};
    ForEachOccurrence(page, "共", [&](std::size_t at) {
        count = FigureAfter(page, at, false, "人符合条件");
        return count.has_value();
    });
    if (count) return PageResult{ResultOf::Filter, count};
    return std::nullopt;
}

// The words that take a search or a filter back to the whole group, and the
// words a result line starts with: the page's exact wording of the result is
// not known for sure, so its count is the one number beside them.
struct ResultWord {
    std::string_view word;
    ResultOf of;
    bool reset;  // the reset words: the count may stand on the line above
};
constexpr std::array<ResultWord, 4> kResultWords = {{
    {"返回全员列表", ResultOf::Search, true},
    {"清空条件", ResultOf::Filter, true},
    {"搜索结果", ResultOf::Search, false},
    {"筛选结果", ResultOf::Filter, false},
}};

// The nearest line above `line` that holds anything.
std::optional<uint32_t> LineAbove(const Paste& paste, uint32_t line) {
    while (line > 0) {
        --line;
        if (paste.Lines()[line].cellCount > 0) return line;
    }
    return std::nullopt;
}

std::optional<PageResult> ResultBesideItsWords(const Paste& paste) {
    std::optional<PageResult> found;
    for (const ResultWord& word : kResultWords) {
        ForEachOccurrence(paste.Text(), word.word, [&](std::size_t after) {
            const uint32_t line = paste.LineAt(after - word.word.size());
            PageResult result{word.of, TheOneNumberIn(paste.Lines()[line].text)};
            if (!result.count && word.reset) {
                if (const std::optional<uint32_t> above = LineAbove(paste, line)) {
                    result.count = TheOneNumberIn(paste.Lines()[*above].text);
                }
            }
            if (!found || (!found->count && result.count)) found = result;
            return found->count.has_value();
        });
        if (found && found->count) break;
    }
    return found;
}

}  // namespace

PageWords ReadPageWords(const Paste& paste) {
    PageWords words;
    const std::string_view page = paste.Text();
    words.groupCount = GroupCount(page);
    words.tableHeadings = ShowsTableHeadings(page);
    words.topBar = ShowsTopBar(paste);
    words.result = KnownResultLine(page);
    if (!words.result) words.result = ResultBesideItsWords(paste);
    return words;
}
