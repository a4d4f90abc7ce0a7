#include "extract/PageWords.h"

#include <algorithm>
#include <span>
#include <array>
#include <string_view>
#include <vector>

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

// 群名片 or 群昵称 ending at `at`, then QQ号, then 性别, with nothing but cell
// breaks between: where 性别 ends, else npos.
std::size_t HeadingsAfter(std::string_view page, std::size_t at) {
    at = After(page, SkipCellBreaks(page, at), "QQ号");
    return at == std::string_view::npos ? at : After(page, SkipCellBreaks(page, at), "性别");
}

// Whether the word found at [at, after) stands alone: blanks, tabs, line
// breaks or square brackets around it. `at` and `after` start characters, so
// a byte from 0x80 up right before `at` is the second byte of the character
// that starts a byte earlier.
bool StandsAlone(std::string_view text, std::size_t at, std::size_t after) {
    const auto isBreak = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    const auto wide = [&](std::size_t from, std::string_view character) { return text.substr(from, 2) == character; };
    const bool before = at == 0 || isBreak(text[at - 1]) || text[at - 1] == '[' ||
                        (at >= 2 && static_cast<unsigned char>(text[at - 1]) >= 0x80 &&
                         (wide(at - 2, "【") || wide(at - 2, kIdeographicSpace)));
    const bool behind = after == text.size() || isBreak(text[after]) || text[after] == ']' || wide(after, "】") ||
                        wide(after, kIdeographicSpace);
    return before && behind;
}

// A search's count and its line, in the wording of the page as it was, "共搜索出含“X”的群成员：
// N 人" (the term X may hold digits, even these words): the figure after the
// first 的群成员 that reads as one, on a line where 共搜索出含 stands before it.
// Each word is looked at once: a line may hold any number of them.
std::optional<std::pair<int32_t, uint32_t>> SearchCount(const Paste& paste, const PasteWords& words) {
    const std::string_view page = paste.Text();
    const std::vector<std::size_t>& starts = words.ends[kSearchCount];
    auto start = starts.begin();  // the first 共搜索出含 not yet passed
    std::optional<uint32_t> startLine;  // the line of the last one passed
    for (const std::size_t after : words.ends[kSearchMembers]) {
        const std::size_t at = after - kPasteWords[kSearchMembers].size();
        if (start != starts.end() && *start <= at) {
            while (start != starts.end() && *start <= at) ++start;
            startLine = paste.LineAt(*(start - 1) - 1);
        }
        const uint32_t line = paste.LineAt(at);
        if (startLine != line) continue;  // none before it on its line
        if (const std::optional<int32_t> count = FigureAfter(page, after, true, "人")) return std::pair{*count, line};
    }
    return std::nullopt;
}

// A filter's count in the wording of the page as it was, "…共 N 人符合条件",
// its 人符合条件 starting at `at`. Read backwards from `at`, a character's start: a byte from 0x80 up right
// before a character's start is the second byte of a character two bytes
// long, so blanks, ASCII digits and 共 are each found where they stand.
std::optional<int32_t> FilterCountBefore(std::string_view page, std::size_t at) {
    const auto skipBlanks = [&] {
        for (;;) {
            if (at >= 1 && (page[at - 1] == ' ' || page[at - 1] == '\t')) {
                --at;
            } else if (at >= 2 && page.substr(at - 2, 2) == kIdeographicSpace) {
                at -= 2;
            } else {
                return;
            }
        }
    };
    skipBlanks();
    std::size_t digits = at;
    while (digits > 0 && IsAsciiDigit(page[digits - 1])) --digits;
    if (digits == at) return std::nullopt;
    std::size_t figure = digits;
    const std::optional<int32_t> count = CountAt(page, figure);
    at = digits;
    skipBlanks();
    if (at < 2 || page.substr(at - 2, 2) != "共") return std::nullopt;
    return count;
}

// The words that take a search or a filter back to the whole group, and the
// words a result line starts with: the page's exact wording of the result is
// not known for sure, so its count is the one number beside them.
struct ResultWord {
    ResultOf of;
    bool reset;  // the reset words: the count may stand on the line above
};

// The nearest line above `line` that holds anything.
std::optional<uint32_t> LineAbove(const Paste& paste, uint32_t line) {
    while (line > 0) {
        --line;
        if (!IsBlankText(TextRef(paste.TextOf(paste.Lines()[line])))) return line;
    }
    return std::nullopt;
}

// The result whose words stand on `line`, and the count beside them.
PageResult ResultOn(const Paste& paste, uint32_t line, ResultWord word) {
    PageResult result{word.of, TheOneNumberIn(paste.TextOf(paste.Lines()[line]))};
    if (!result.count && word.reset) {
        if (const std::optional<uint32_t> above = LineAbove(paste, line)) {
            result.count = TheOneNumberIn(paste.TextOf(paste.Lines()[*above]));
        }
    }
    return result;
}

constexpr std::array<std::pair<PasteWord, ResultWord>, 4> kResultWords = {{
    {kBackToAll, {ResultOf::Search, true}},
    {kClearFilter, {ResultOf::Filter, true}},
    {kSearchResult, {ResultOf::Search, false}},
    {kFilterResult, {ResultOf::Filter, false}},
}};

// A search's or a filter's result: its count and the lines its words stand on.
void ReadResult(const Paste& paste, const PasteWords& pasteWords, PageWords& words) {
    const std::string_view page = paste.Text();
    const auto& found = pasteWords.ends;
    std::optional<PageResult> result;
    std::optional<uint32_t> countLine;
    if (const std::optional<std::pair<int32_t, uint32_t>> count = SearchCount(paste, pasteWords)) {
        result = PageResult{ResultOf::Search, count->first};
        countLine = count->second;
    }
    for (std::size_t i = 0; i < found[kFilterCount].size() && !result; ++i) {
        const std::size_t at = found[kFilterCount][i] - kPasteWords[kFilterCount].size();
        if (const std::optional<int32_t> count = FilterCountBefore(page, at)) {
            result = PageResult{ResultOf::Filter, count};
            countLine = paste.LineAt(at);
        }
    }
    if (countLine) words.lines.push_back(*countLine);
    for (const auto& [word, of] : kResultWords) {
        std::optional<uint32_t> lastLine;  // a line read once, however often the words stand on it
        for (const std::size_t at : found[word]) {
            const uint32_t line = paste.LineAt(at - kPasteWords[word].size());
            if (line == lastLine) continue;
            lastLine = line;
            if (result && result->count) {
                if (word == kBackToAll || word == kClearFilter) words.lines.push_back(line);
                break;  // the count is known: only the reset words' lines are the page's too
            }
            const PageResult beside = ResultOn(paste, line, of);
            words.lines.push_back(line);
            if (!result || (!result->count && beside.count)) result = beside;
        }
    }
    words.result = result;
}

}  // namespace

PageWords ReadPageWords(const Paste& paste, const PasteWords& pasteWords) {
    PageWords words;
    const std::string_view page = paste.Text();
    const auto& found = pasteWords.ends;

    const auto lineOf = [&](std::size_t at) { return paste.LineAt(at); };
    for (const std::size_t at : found[kGroupCount]) {
        if (FigureAfter(page, at, true, "/")) {
            if (!words.groupCount) words.groupCount = FigureAfter(page, at, true, "/");
            words.lines.push_back(lineOf(at));
        }
    }
    for (const PasteWord heading : {kCardHeading, kNicknameHeading}) {
        for (const std::size_t at : found[heading]) {
            const std::size_t end = HeadingsAfter(page, at);
            if (end == std::string_view::npos) continue;
            words.tableHeadings = true;
            for (uint32_t line = lineOf(at - kPasteWords[heading].size()); line <= lineOf(end - 1); ++line) {
                words.lines.push_back(line);
            }
        }
    }
    std::vector<uint32_t> barLines;
    int barWords = 0;
    for (std::size_t word = kFirstTopBarWord; word <= kLastTopBarWord; ++word) {
        bool standsAlone = false;
        for (const std::size_t after : found[word]) {
            if (!StandsAlone(page, after - kPasteWords[word].size(), after)) continue;
            standsAlone = true;
            barLines.push_back(lineOf(after - 1));
        }
        barWords += standsAlone;
    }
    words.topBar = barWords >= 2;
    if (words.topBar) words.lines.insert(words.lines.end(), barLines.begin(), barLines.end());

    ReadResult(paste, pasteWords, words);
    std::sort(words.lines.begin(), words.lines.end());
    words.lines.erase(std::unique(words.lines.begin(), words.lines.end()), words.lines.end());
    return words;
}

bool IsTitleLine(const Paste& paste, uint32_t line) {
    const std::span<const NumberRun> runs = paste.RunsOn(line);
    if (runs.empty()) return true;
    const std::string_view text = paste.Text();
    for (const NumberRun& run : runs) {
        if (!InRoundBrackets(text, run.start, run.start + run.size)) return false;
    }
    const NumberRun& last = runs.back();
    const std::size_t close = last.start + last.size;
    const std::string_view rest = paste.LineText(line).substr(close + (text[close] == ')' ? 1 : 2) - paste.Lines()[line].start);
    std::size_t at = SkipBlanks(rest, 0);
    if (at == rest.size()) return true;
    for (const std::string_view word : {std::string_view("[切换QQ群]"), std::string_view("[退出]"), std::string_view("退出")}) {
        if (rest.substr(at, word.size()) == word) return SkipBlanks(rest, at + word.size()) == rest.size();
    }
    return false;
}
