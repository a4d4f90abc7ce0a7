// Member address extraction: the member numbers in the pasted member-page text,
// each as one address line "number@" MemberMailDomain CR LF at the end of the
// output box.
//
// Two kinds of page are known. Today's pages say each member's number at the
// start of a cell: the member table as a row whose number cell is followed by
// the gender cell ("123456789<TAB>男<TAB>4年..." when the browser copies a
// row's cells side by side, "123456789", line break, "男" when it puts every
// cell on a line of its own), and the management page as a label
// ("QQ:123456789" or "QQ：123456789") at the start of a line or of a cell. A
// paste that holds at least one such row or label gives exactly those numbers,
// but for the platform's robot accounts, which have no mailbox; bracketed
// digits elsewhere in it (nicknames, cards, the level cell, the group's own
// number) give nothing. Any other paste is an older page, where a member
// number is every run of digits in round brackets ("张三(123456)").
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

// A member row or label of today's pages, at the start of a cell: right
// after a tab or a line break, the one matched before it (the rule runs over
// the page behind a line feed, so that its first line starts a cell like
// every other). Either "QQ:" or "QQ：" and the number, or a number of five
// digits or more (no member number is shorter; the running index in front of
// each row is) that is followed by a tab or a line break and then a whole
// gender cell (男, 女 or 未知, followed by a tab, a line break or the end). Its
// one group is the number's digits. The engine receives the subject with a
// closing U+0000, which ends the last line as well.
// The system class tries a pattern at every position, so the rule is written
// for what fails soonest there: the separator before the cell is matched
// rather than asked for with ^ (a single character that fails at once), and
// the cell's first character (a digit or Q) is looked at before the cell is.
inline constexpr char kMemberRowPattern[] =
    "[\\t\\r\\n](?=[\\dQ])(?=QQ[:：]|\\d{5,}(?:\\t|\\r?\\n)(?:男|女|未知)(?![^\\t\\r\\n\\x00]))(?:QQ[:：] *)?(\\d+)";
// A member number of the older pages: its one group is the digits with both
// brackets.
inline constexpr char kMemberNumberPattern[] = "(\\(\\d+\\))";

inline constexpr char kEmptyPasteMessage[] = "请输入页面内容！";
inline constexpr char kRegexFailedMessage[] = "正则创建失败，请检查正则表达式语句是否有误！";
inline constexpr char kNoMatchMessage[] = "匹配失败，请检检查正则语句是否有误，数量：0";

// Whether the paste can hold a member row or label at all: it holds a tab or
// a line feed right before a gender word, or "QQ" (in either case) right
// before a colon.
// Every text in which kMemberRowPattern matches passes; most pages of the
// older kind do not, and they are spared the search for rows.
bool MayHoldMemberRows(TextRef pageText);

// Receives each output line, in match order, as soon as it is built.
using LineWriter = std::function<void(const Text& line)>;

// The rule whose matches give a page's members.
enum class MemberRule {
    Rows,      // today's member rows and labels: a match's group is the number
    Brackets,  // the older pages: a match's group is the number in its brackets
};

// Runs the rule over the page as the extraction does (the row rule behind a
// line feed), with the options it gives every rule: case-insensitive, not
// multi-line, global, quote markers substituted. True when the engine ran it
// (RegexObject::Create); the matches are left in `regex`.
bool RunMemberRule(RegexObject& regex, MemberRule rule, TextRef pageText);

// The extraction's first step: runs today's rule over the page where it may
// hold rows or labels, and the bracket rule where it holds none, leaving the
// matches in `regex`. Returns the rule whose matches are there; nothing after
// telling the user (error box, owned by `owner`) that the engine failed.
std::optional<MemberRule> FindMemberNumbers(RegexObject& regex, TextRef pageText, HWND owner = nullptr);

// The second step: one address line per match that `FindMemberNumbers` left
// in `regex`, handed to `writeLine` in match order; a row or label of one of
// the platform's robot accounts gives none. Returns the number of lines.
int32_t WriteAddressLines(const RegexObject& regex, MemberRule rule, const LineWriter& writeLine);

// Hands one address line per member number in `pageText` to `writeLine`:
// today's rows and labels where there are any (robots left out), else every
// bracketed number. Returns the number of lines, or 0 after telling the user
// (error box, owned by `owner` as ShowMessageBox has it) that the expression
// failed or found nothing, also when every row was a robot's; nothing is
// written then. `engineProgId` names the engine class
// (tests name a missing one).
int32_t ExtractMemberAddresses(TextRef pageText, const LineWriter& writeLine,
                               const char* engineProgId = kRegexEngineProgId, HWND owner = nullptr);

// Click on the extract button: refuses an empty paste box, otherwise appends the
// addresses found in it to the output box, which is never cleared. Its
// message boxes belong to the boxes' window.
// `engineProgId` as for ExtractMemberAddresses (the benchmark compares engines).
void OnExtractClick(HWND pasteBox, HWND outputBox, const char* engineProgId = kRegexEngineProgId);

#endif
