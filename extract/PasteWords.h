// The fixed words the readers of a paste look for, found in one walk over
// it: the member page's own words (PageWords.h) and the start of a
// management page's label (ManagementPage.h).
//
// One table names each word and gives its text; the build checks that the
// names and the rows stay in step.
#ifndef VELMORA_EXTRACT_PASTEWORDS_H
#define VELMORA_EXTRACT_PASTEWORDS_H

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "extract/Paste.h"

enum PasteWord : std::size_t {
    // The member page's words.
    kGroupCount, kCardHeading, kNicknameHeading, kSearchCount, kSearchMembers, kFilterCount,
    kBackToAll, kClearFilter, kSearchResult, kFilterResult,
    // The words of the site's bar at the top of every page of it.
    kHomeWord, kAppsWord, kManageWord, kHelpWord, kSubscriptionWord, kHomeworkWord, kFeedbackWord, kLogOutWord,
    kSwitchGroupWord,
    // "QQ" in either case and a colon, ASCII or full-width: a label's start.
    kLabelQQ, kLabelQq, kLabelqQ, kLabelqq, kLabelQQWide, kLabelQqWide, kLabelqQWide, kLabelqqWide,
    kPasteWordCount
};
inline constexpr PasteWord kFirstTopBarWord = kHomeWord, kLastTopBarWord = kSwitchGroupWord;
inline constexpr PasteWord kFirstLabelStart = kLabelQQ, kLastLabelStart = kLabelqqWide;

struct PasteWordRow {
    PasteWord word;
    std::string_view text;
};

inline constexpr std::array<PasteWordRow, kPasteWordCount> kPasteWordTable = {{
    {kGroupCount, "群成员人数"},
    {kCardHeading, "群名片"},
    {kNicknameHeading, "群昵称"},
    {kSearchCount, "共搜索出含"},
    {kSearchMembers, "的群成员"},
    {kFilterCount, "人符合条件"},
    {kBackToAll, "返回全员列表"},
    {kClearFilter, "清空条件"},
    {kSearchResult, "搜索结果"},
    {kFilterResult, "筛选结果"},
    {kHomeWord, "首页"},
    {kAppsWord, "群应用"},
    {kManageWord, "群管理"},
    {kHelpWord, "帮助中心"},
    {kSubscriptionWord, "群订阅号"},
    {kHomeworkWord, "群作业"},
    {kFeedbackWord, "反馈"},
    {kLogOutWord, "退出"},
    {kSwitchGroupWord, "切换QQ群"},
    {kLabelQQ, "QQ:"},
    {kLabelQq, "Qq:"},
    {kLabelqQ, "qQ:"},
    {kLabelqq, "qq:"},
    {kLabelQQWide, "QQ："},
    {kLabelQqWide, "Qq："},
    {kLabelqQWide, "qQ："},
    {kLabelqqWide, "qq："},
}};

constexpr bool RowsInStepWithTheirNames() {
    for (std::size_t i = 0; i < kPasteWordTable.size(); ++i) {
        if (kPasteWordTable[i].word != i) return false;
    }
    return true;
}
static_assert(RowsInStepWithTheirNames(), "each row of kPasteWordTable stands at its word's place");

inline constexpr std::array<std::string_view, kPasteWordCount> kPasteWords = [] {
    std::array<std::string_view, kPasteWordCount> texts{};
    for (std::size_t i = 0; i < kPasteWordTable.size(); ++i) texts[i] = kPasteWordTable[i].text;
    return texts;
}();

// Where each word ends, at every place it starts a character of the paste.
struct PasteWords {
    std::array<std::vector<std::size_t>, kPasteWordCount> ends;

    bool AnyOf(PasteWord first, PasteWord last) const {
        for (std::size_t word = first; word <= last; ++word) {
            if (!ends[word].empty()) return true;
        }
        return false;
    }
    // The lines that hold any of the words from `first` to `last`, in page order.
    std::vector<uint32_t> LinesOf(const Paste& paste, PasteWord first, PasteWord last) const;
};

PasteWords FindPasteWords(const Paste& paste);

#endif
