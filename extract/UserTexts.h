// Every text the extraction shows the user, in one place.
#ifndef VELMORA_EXTRACT_USERTEXTS_H
#define VELMORA_EXTRACT_USERTEXTS_H

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "extract/NumberList.h"
#include "text/Text.h"

inline constexpr char kEmptyPasteMessage[] = "请输入页面内容！";
inline constexpr char kRegexFailedMessage[] = "正则创建失败，请检查正则表达式语句是否有误！";
// The design's words when nothing is found; what follows them says what to do.
inline constexpr char kNoMatchMessage[] = "匹配失败，请检检查正则语句是否有误，数量：0";
// A copy of the member page without a single member row.
inline constexpr char kNoMemberListMessage[] =
    "复制的内容里没有成员列表，没有取出任何号码。\r\n\r\n"
    "请回到浏览器，等成员列表显示出来，一直往下滚动到最后一位成员出现，再全选（Ctrl+A）、复制（Ctrl+C）；"
    "然后在中间的框里按 Ctrl+A、Ctrl+V，替换原来的内容，再点“2.一键取出群成员邮箱”。\r\n\r\n"
    "如果页面上一直没有成员列表：有的群只让群主和管理员看到成员列表，请群主或管理员来复制。";
// A search or a filter on the member page that found nobody.
inline constexpr char kSearchFoundNobodyMessage[] =
    "页面上的搜索没有找到任何成员（0 人），所以没有取出任何号码。\r\n\r\n"
    "请在页面上点“返回全员列表”，等成员列表显示出来，一直往下滚动到最后一位成员出现，再全选（Ctrl+A）、复制（Ctrl+C）；"
    "然后在中间的框里按 Ctrl+A、Ctrl+V，替换原来的内容，再点“2.一键取出群成员邮箱”。";
inline constexpr char kFilterFoundNobodyMessage[] =
    "页面上的筛选没有找到任何成员（0 人），所以没有取出任何号码。\r\n\r\n"
    "请在页面上点“清空条件”，等成员列表显示出来，一直往下滚动到最后一位成员出现，再全选（Ctrl+A）、复制（Ctrl+C）；"
    "然后在中间的框里按 Ctrl+A、Ctrl+V，替换原来的内容，再点“2.一键取出群成员邮箱”。";

// Nothing read: the design's words, what Velmora reads, and the lines (the
// first few shown) that kept the paste from being a list, each holding two
// member numbers among other words.
Text NothingReadMessage(const std::vector<std::string>& refusedLines);

// The question before a partial list: the page lists `listed` members, the
// copy holds `copied` of them, and Yes adds `addresses` addresses (the
// platform's robots among the copied get none). `cutLastRow`: the cell of
// digits the copy ends in, whose row was left out.
Text MissingMembersQuestion(int32_t listed, int32_t copied, int32_t addresses,
                            std::optional<std::string_view> cutLastRow = std::nullopt);

// After `added` addresses were added: what was left out and why (the first
// few of each shown), and what to do. `column` is the heading's name of the
// member column, for the lines read by it.
Text LeftOutMessage(int32_t added, const std::vector<LeftOut>& leftOut, std::string_view column,
                    std::optional<std::string_view> cutLastRow);

#endif
