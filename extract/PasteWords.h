// The fixed words the readers of a paste look for, found in one walk over
// it: the member page's own words (PageWords.h) and the start of a
// management page's label (ManagementPage.h).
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
    kFirstTopBarWord,
    kLastTopBarWord = kFirstTopBarWord + 8,
    // "QQ" in either case and a colon, ASCII or full-width: a label's start.
    kFirstLabelStart,
    kLastLabelStart = kFirstLabelStart + 7,
    kPasteWordCount
};

inline constexpr std::array<std::string_view, kPasteWordCount> kPasteWords = {
    "群成员人数", "群名片", "群昵称", "共搜索出含", "的群成员", "人符合条件", "返回全员列表", "清空条件", "搜索结果", "筛选结果",
    "首页", "群应用", "群管理", "帮助中心", "群订阅号", "群作业", "反馈", "退出", "切换QQ群",
    "QQ:", "Qq:", "qQ:", "qq:", "QQ：", "Qq：", "qQ：", "qq：",
};

// Where each word ends, at every place it starts a character of the paste.
struct PasteWords {
    std::array<std::vector<std::size_t>, kPasteWordCount> ends;

    bool AnyOf(PasteWord first, PasteWord last) const {
        for (std::size_t word = first; word <= last; ++word) {
            if (!ends[word].empty()) return true;
        }
        return false;
    }
};

PasteWords FindPasteWords(const Paste& paste);

#endif
