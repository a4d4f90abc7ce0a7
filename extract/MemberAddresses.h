// Member address extraction: every run of digits in round brackets in the
// pasted member-page text is a member number, and each becomes one address line
// "number@" MemberMailDomain CR LF at the end of the output box.
#ifndef VELMORA_EXTRACT_MEMBERADDRESSES_H
#define VELMORA_EXTRACT_MEMBERADDRESSES_H

#include <windows.h>

#include <cstdint>
#include <functional>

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

inline constexpr char kMemberNumberPattern[] = "(\\(\\d+\\))";
inline constexpr char kEmptyPasteMessage[] = "请输入页面内容！";
inline constexpr char kRegexFailedMessage[] = "正则创建失败，请检查正则表达式语句是否有误！";
inline constexpr char kNoMatchMessage[] = "匹配失败，请检检查正则语句是否有误，数量：0";

// Receives each output line, in match order, as soon as it is built.
using LineWriter = std::function<void(const Text& line)>;

// Runs the member-number pattern over `pageText` and hands one address line per
// match to `writeLine`. Returns the number of matches, or 0 after telling the
// user (error box) that the expression failed or found nothing; nothing is
// written then. `engineProgId` names the engine class (tests name a missing one).
int32_t ExtractMemberAddresses(TextRef pageText, const LineWriter& writeLine,
                               const char* engineProgId = kRegexEngineProgId);

// Click on the extract button: refuses an empty paste box, otherwise appends the
// addresses found in it to the output box, which is never cleared.
// `engineProgId` as for ExtractMemberAddresses (the benchmark compares engines).
void OnExtractClick(HWND pasteBox, HWND outputBox, const char* engineProgId = kRegexEngineProgId);

#endif
