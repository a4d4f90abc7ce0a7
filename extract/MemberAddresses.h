// Member address extraction: the member numbers in the pasted member-page text,
// each as one address line "number@" MemberMailDomain CR LF at the end of the
// output box.
//
// A paste is read by the rule of the kind of page it is, and the kind is
// decided in one place (ReadMemberNumbers), from what the page shows:
// - the member table (PageKind::MemberTable): its count line
//   "群成员人数: 495/500", its column headings (群名片, QQ号, 性别 in turn), or
//   member rows. A row is a number cell of five digits or more, the gender
//   cell (男, 女 or 未知) and the Q-age cell ("10年") in turn; a copy that ends
//   inside the last row keeps that row's number. Everything else (nicknames,
//   cards, "QQ:" texts, the top bar, the group selector) gives nothing. The
//   copy says how many members the page lists, and a copy with fewer rows is
//   read only when the user says so.
// - the management page (PageKind::ManagementPage): a label "QQ:number"
//   making up a whole cell, where that page puts it (a nickname that reads
//   like one is followed by the member's own label, and gives nothing).
// - a plain list of numbers (PageKind::NumberList), the QQ号 column copied
//   alone: numbers of five digits or more and separators, nothing else.
// - an older page (PageKind::OlderPage), anything else: every run of digits in
//   round brackets ("张三(123456)").
// The platform's robot accounts get no address on the pages that name them as
// such (all but the older pages, which are read as they always were).
#ifndef VELMORA_EXTRACT_MEMBERADDRESSES_H
#define VELMORA_EXTRACT_MEMBERADDRESSES_H

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>

#include "regex/RegexObject.h"
#include "text/Text.h"

// The mail domain under which the messaging service gives every member a
// mailbox named by the member's number.
// A build-time setting: -DVELMORA_MEMBER_MAIL_DOMAIN=\"...\" changes it.
#ifndef VELMORA_MEMBER_MAIL_DOMAIN
#define VELMORA_MEMBER_MAIL_DOMAIN "qq.com"
#endif
inline constexpr char MemberMailDomain[] = VELMORA_MEMBER_MAIL_DOMAIN;
// What follows the digits on every output line: "@", the mail domain, CR LF.
inline constexpr auto kAddressSuffix = JoinLiterals("@", MemberMailDomain, "\r\n");

// The separator between two cells of a copied table: a tab, a line break,
// or a tab ending its line.
#define VELMORA_CELL_BREAK "(?:\\t\\r?\\n|\\t|\\r?\\n)"
// A member row of today's member table, at the start of a cell (right after
// a tab or a line break, the one matched before it; the rule runs over the
// page behind a line feed, so that its first line starts a cell like every
// other): a number of five digits or more (no member number is shorter; the
// running index in front of each row is), the gender cell and the Q-age cell,
// each in a cell of its own. A digit-only nickname followed by a card 男, 女
// or 未知 is no row: no Q-age follows. Its one group is the number's digits.
// The system class tries a pattern at every position, so the rule is written
// for what fails soonest there: the separator before the cell is matched
// rather than asked for with ^ (a single character that fails at once), and
// the cell's first character is looked at before the cell is.
inline constexpr char kMemberRowPattern[] =
    "[\\t\\r\\n](?=\\d)(?=\\d{5,}" VELMORA_CELL_BREAK "(?:男|女|未知)" VELMORA_CELL_BREAK "\\d+年)(\\d+)";
// The last row of a copy whose selection ends inside it, right after the
// number or the gender cell: the index cell, the nickname cell, perhaps the
// card, then the number (its one group), at the end of the copy. Run over the
// copy's last lines only, and only where whole rows before it show the
// table's layout.
inline constexpr char kCutLastRowPattern[] =
    "[\\t\\r\\n][\\t ]*\\d{1,4}[\\t ]*" VELMORA_CELL_BREAK "+[^\\t\\r\\n]+" VELMORA_CELL_BREAK
    "+(?:[^\\t\\r\\n]+" VELMORA_CELL_BREAK "+)?(\\d{5,})(?:" VELMORA_CELL_BREAK "(?:男|女|未知))?[\\t\\r\\n ]*(?:\\x00|$)";
// A label of the management page, at the start of a cell: "QQ:" or "QQ：",
// blanks, and the number (its one group), making up the whole cell. The page
// puts each member's nickname before the label, on a line of its own above
// it or in the cell before it, and the card in the cell after it. So:
// - a label after a tab is the member's;
// - a label starting a line is the member's, unless another label follows it
//   (in its next cell, or starting the next line): then it is a nickname that
//   reads like one;
// - but a label starting a line right under a nickname line of one cell is
//   the member's even when another label follows it in its next cell: that
//   one is the card.
// A card that reads like a label, in the cell right after the member's label,
// is taken with the match and gives nothing.
#define VELMORA_WHOLE_LABEL "QQ[:：][ 　]*\\d+[ 　]*(?:[\\t\\r\\n\\x00]|$)"
inline constexpr char kManagementLabelPattern[] =
    "(?:\\t(?=" VELMORA_WHOLE_LABEL ")"
    "|[\\r\\n][^\\t\\r\\n]+\\t?\\r?\\n(?=" VELMORA_WHOLE_LABEL "\\t*" VELMORA_WHOLE_LABEL ")"
    "|[\\r\\n](?=" VELMORA_WHOLE_LABEL ")(?!" VELMORA_WHOLE_LABEL "[\\t\\r\\n]*" VELMORA_WHOLE_LABEL "))"
    "QQ[:：][ 　]*(\\d+)(?:[ 　]*\\t+QQ[:：][ 　]*\\d+)?";
#undef VELMORA_WHOLE_LABEL
#undef VELMORA_CELL_BREAK
// A number of a plain list: every run of digits there is one.
inline constexpr char kListedNumberPattern[] = "(\\d+)";
// A member number of the older pages: its one group is the digits with both
// brackets.
inline constexpr char kMemberNumberPattern[] = "(\\(\\d+\\))";

inline constexpr char kEmptyPasteMessage[] = "请输入页面内容！";
inline constexpr char kRegexFailedMessage[] = "正则创建失败，请检查正则表达式语句是否有误！";
inline constexpr char kNoMatchMessage[] = "匹配失败，请检检查正则语句是否有误，数量：0";
// A copy of the member table without a single member row.
inline constexpr char kNoMemberListMessage[] =
    "复制的内容里没有成员列表，没有取出任何号码。\r\n\r\n"
    "请回到浏览器，等成员列表显示出来，一直往下滚动到最后一位成员出现，再全选（Ctrl+A）、复制（Ctrl+C）；"
    "然后在中间的框里按 Ctrl+A、Ctrl+V，替换原来的内容，再点“2.一键取出群成员邮箱”。\r\n\r\n"
    "如果页面上一直没有成员列表：有的群只让群主和管理员看到成员列表，请群主或管理员来复制。";

// The kinds of page a paste can be; each is read by a rule of its own.
enum class PageKind {
    MemberTable,     // today's member table: rows of cells, a count line above them
    ManagementPage,  // the management page: a "QQ:" label per member
    NumberList,      // numbers and separators alone: the QQ号 column copied by itself
    OlderPage,       // anything else: every number in round brackets
};

// What the first step found in a paste.
struct MemberNumbers {
    PageKind kind = PageKind::OlderPage;
    // The member table: its member rows (the platform's robots among them, as
    // the page counts them), a row the copy ends inside included.
    int32_t rows = 0;
    // The number of the row the copy ends inside, when there is one (it comes
    // after the rows the rule matched).
    Text cutLastRow;
    // How many members the page says it lists: a search's or filter's count
    // where the copy holds one, else the group's member count; nothing when
    // the copy holds neither.
    std::optional<int32_t> listed;
};

// How many members the member table's copy says the table lists: the count
// of a search ("共搜索出含“X”的群成员：N 人") or a filter ("共 N 人符合条件")
// where there is one, else the group's count line ("群成员人数: N/M", either
// colon, any blanks); nothing when the copy holds neither.
std::optional<int32_t> ListedMemberCount(TextRef pageText);

// Whether the paste shows the member table's count line or its column
// headings (群名片, QQ号 and 性别 in turn, between tabs, blanks or line breaks).
bool ShowsMemberTable(TextRef pageText);

// Whether the paste is a plain list of numbers: numbers of five digits or
// more (at least one) and separators alone (line breaks, blanks, tabs,
// commas, semicolons and enumeration commas, of either width), perhaps under
// the column's heading QQ号.
bool IsNumberList(TextRef pageText);

// Whether the paste can hold a member row at all (a tab or a line feed right
// before a gender word), or a label (a "QQ" in either case right before a
// colon). Every text in which the row or the label rule matches passes; most
// pages of the older kind pass neither, and are spared those searches.
bool MayHoldMemberRows(TextRef pageText);
bool MayHoldLabels(TextRef pageText);

// Runs the rule of the kind of page over the page as the extraction does (the
// table's and the management page's rules behind a line feed), with the
// options it gives every rule: case-insensitive, not multi-line, global,
// quote markers substituted. True when the engine ran it
// (RegexObject::Create); the matches are left in `regex`.
bool RunMemberRule(RegexObject& regex, PageKind kind, TextRef pageText);

// The extraction's first step, and the one place that decides what kind of
// page a paste is: a copy showing the member table's count line or headings
// is the table; else numbers and separators alone are a list; else a copy
// with member rows is the table, one with labels the management page; else
// it is an older page. Runs that kind's rule, leaving its matches in
// `regex`; on the table, also finds a row the copy ends inside and the count
// the page gives. Nothing after telling the user (error box, owned by
// `owner`) that the engine failed.
std::optional<MemberNumbers> ReadMemberNumbers(RegexObject& regex, TextRef pageText, HWND owner = nullptr);

// Receives each output line, in match order, as soon as it is built.
using LineWriter = std::function<void(const Text& line)>;

// The second step: one address line per member number that
// `ReadMemberNumbers` found, handed to `writeLine` in page order; one of the
// platform's robot accounts gets none (but on an older page). Returns the
// number of lines.
int32_t WriteAddressLines(const RegexObject& regex, const MemberNumbers& found, const LineWriter& writeLine);

// Hands one address line per member number in `pageText` to `writeLine`, by
// the rule of the kind of page it is. A copy of the member table that holds
// fewer rows than the page lists asks the user first (a Yes/No question, No
// the default): No writes nothing. A copy of the table without a row writes
// nothing and tells the user it holds no member list. Returns the number of
// lines, or 0 after telling the user (error box, owned by `owner` as
// ShowMessageBox has it) that the expression failed or found nothing, also
// when every member was a robot; nothing is written then. `engineProgId`
// names the engine class (tests name a missing one).
int32_t ExtractMemberAddresses(TextRef pageText, const LineWriter& writeLine,
                               const char* engineProgId = kRegexEngineProgId, HWND owner = nullptr);

// The paste box's text as the extraction reads it: a no-break space (which a
// browser may copy for "&nbsp;", and code page 936 lacks) is a blank.
Text ReadPasteBox(HWND pasteBox);

// Click on the extract button: refuses an empty paste box, otherwise appends the
// addresses found in it to the output box, which is never cleared. Its
// message boxes belong to the boxes' window.
// `engineProgId` as for ExtractMemberAddresses (the benchmark compares engines).
void OnExtractClick(HWND pasteBox, HWND outputBox, const char* engineProgId = kRegexEngineProgId);

#endif
