// Every text the extraction shows the user, in one place, each written once
// from the named parts below.
#ifndef VELMORA_EXTRACT_USERTEXTS_H
#define VELMORA_EXTRACT_USERTEXTS_H

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "extract/Account.h"
#include "text/Text.h"

// --- The parts.
// The extract button, as its caption reads.
inline constexpr char kExtractButton[] = "“2.一键取出群成员邮箱”";
// What a user does in the browser before copying the member page.
inline constexpr char kScrollAndCopy[] = "一直往下滚动到最后一位成员出现，再全选（Ctrl+A）、复制（Ctrl+C）";
// How a new copy replaces the old one in the paste box.
inline constexpr char kPasteInstead[] = "在中间的框里按 Ctrl+A、Ctrl+V，替换原来的内容";
// Why a short number is no member.
inline constexpr char kTooShort[] = "不到五位，不是 QQ 号（QQ 号至少五位）";
// A heading that names the member column.
inline constexpr char kHeadingExample[] = "（例如“QQ号,昵称,手机号”）";

// --- The design's words.
inline constexpr char kEmptyPasteMessage[] = "请输入页面内容！";
inline constexpr char kRegexFailedMessage[] = "正则创建失败，请检查正则表达式语句是否有误！";
// When nothing is found; what follows them says what to do.
inline constexpr char kNoMatchMessage[] = "匹配失败，请检检查正则语句是否有误，数量：0";

// --- The kinds (Kinds.h): what the user calls each, and how Velmora reads it.
inline constexpr char kMemberTableName[] = "群成员页面";
inline constexpr auto kMemberTableReads = JoinLiterals("群成员页面整页复制的内容：等成员列表显示出来，", kScrollAndCopy);
inline constexpr char kManagementPageName[] = "群管理页面";
inline constexpr char kManagementPageReads[] = "群管理页面：一次复制一页";
inline constexpr char kChatCopyName[] = "QQ 聊天记录";
inline constexpr char kChatCopyReads[] =
    "QQ 聊天记录：在聊天窗口里选中消息复制的内容，或者导出的消息记录（.txt），每位发言的人取一次";
inline constexpr char kOlderPageName[] = "较早版本的成员页面";
inline constexpr char kOlderPageReads[] = "较早版本的成员页面：号码写在英文圆括号里，例如 张三(123456)";
inline constexpr char kNumberListName[] = "QQ 号清单";
inline constexpr auto kNumberListReads = JoinLiterals(
    "QQ 号清单：每行一个号码（至少五位），可以有表头，行里可以有序号、昵称等其他内容；表头写明哪一栏是 QQ 号",
    kHeadingExample, "时，只取那一栏");

// --- Today's member page without a row.
// A copy without a single member row.
inline constexpr auto kNoMemberListMessage = JoinLiterals(
    "复制的内容里没有成员列表，没有取出任何号码。\r\n\r\n请回到浏览器，等成员列表显示出来，", kScrollAndCopy, "；然后",
    kPasteInstead, "，再点", kExtractButton,
    "。\r\n\r\n如果页面上一直没有成员列表：有的群只让群主和管理员看到成员列表，请群主或管理员来复制。");
// A search or a filter on the member page that found nobody.
inline constexpr auto kSearchFoundNobodyMessage = JoinLiterals(
    "页面上的搜索没有找到任何成员（0 人），所以没有取出任何号码。\r\n\r\n请在页面上点“返回全员列表”，等成员列表显示出来，",
    kScrollAndCopy, "；然后", kPasteInstead, "，再点", kExtractButton, "。");
inline constexpr auto kFilterFoundNobodyMessage = JoinLiterals(
    "页面上的筛选没有找到任何成员（0 人），所以没有取出任何号码。\r\n\r\n请在页面上点“清空条件”，等成员列表显示出来，",
    kScrollAndCopy, "；然后", kPasteInstead, "，再点", kExtractButton, "。");

// Lines of the paste that another kind than the one it is read as read, to
// be told: that kind's name, and the lines.
struct PartNote {
    std::string_view kind;
    NoteGroup lines;
};

// What a message after the lines tells: the notes, the parts, and the name of
// the kind the paste was read as.
struct Told {
    Notes notes;
    std::vector<PartNote> parts;
    std::string_view kind;
};

// Nothing read: the design's words, what Velmora reads (each kind's line),
// what was noted about the paste (`notes`, `parts`), and what to do.
Text NothingReadMessage(const Notes& notes, const std::vector<PartNote>& parts, std::string_view primaryKind);

// After `added` addresses were added and `held` were not, the output box
// holding them already: that, what was left out or read otherwise and why
// (the first few of each quoted), and what to do.
Text AddedMessage(int32_t added, int32_t held, const Notes& notes, const std::vector<PartNote>& parts,
                  std::string_view primaryKind);

// Whether `notes` or `parts` hold anything to tell.
bool AnythingToTell(const Notes& notes, const std::vector<PartNote>& parts);

// The question before a partial list: the page lists `listed` members, the
// copy holds `copied` of them, and Yes adds `addresses` addresses, of which
// the copied members' are `copied` - `robots` (the platform's robots get
// none). `cutLastRow`: the cell of digits the copy ends in, whose row was
// left out.
Text MissingMembersQuestion(int32_t listed, int32_t copied, int32_t robots, int32_t addresses,
                            std::optional<std::string_view> cutLastRow = std::nullopt);

#endif
