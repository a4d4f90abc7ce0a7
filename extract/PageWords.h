// The member page's own words: what shows that a paste is a copy of the
// group's member page, whether or not it holds a member row, and how many
// members the page says it lists.
#ifndef VELMORA_EXTRACT_PAGEWORDS_H
#define VELMORA_EXTRACT_PAGEWORDS_H

#include <cstdint>
#include <optional>
#include <vector>

#include "extract/Paste.h"
#include "extract/PasteWords.h"

// A search or a filter on the member page: the list it leaves is its result,
// not the group.
enum class ResultOf { Search, Filter };

struct PageResult {
    ResultOf of = ResultOf::Search;
    // The result's count where one number stands on its line or right beside
    // its reset words; nothing where none does (or several do).
    std::optional<int32_t> count;
};

struct PageWords {
    // "群成员人数: 495/500" (either colon, any blanks): the group's members.
    std::optional<int32_t> groupCount;
    // The column headings of the member table, 群名片 (2016) or 群昵称
    // (today), QQ号 and 性别 in turn: they place the number column.
    bool tableHeadings = false;
    // The site's bar at the top of the page: two of its words or more, each
    // a cell or a word of its own ("首页", "[退出]", "[切换QQ群]").
    bool topBar = false;
    // A search's or a filter's result: its reset words ("返回全员列表",
    // "清空条件") or its result line ("搜索结果：3人", "共搜索出含“X”的群成员：
    // 3 人", "共 5 人符合条件").
    std::optional<PageResult> result;
    // The lines the page's words stand on, as the page puts them, in page
    // order: the top bar's, the count line, the headings, a result's.
    std::vector<uint32_t> lines;

    // Whether the paste shows the site's page itself (its top bar, the count
    // line or a result), beyond column headings a spreadsheet may carry too.
    bool ShowSitePage() const { return topBar || groupCount || result; }
};

PageWords ReadPageWords(const Paste& paste, const PasteWords& words);

// A line of a page around its own words: no number, or a name with its
// number in brackets at its end ("读书会(123456789)", "小王(1234567890)"), the
// group selector's "[切换QQ群]" or the top bar's "退出" perhaps after it. The
// numbers on such lines are the page's, never a member's.
bool IsTitleLine(const Paste& paste, uint32_t line);

#endif
