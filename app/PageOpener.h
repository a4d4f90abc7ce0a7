// Opening a group's member page: the address of the page on the group web
// service, handed to the Windows shell so that the default browser shows it.
#ifndef VELMORA_APP_PAGEOPENER_H
#define VELMORA_APP_PAGEOPENER_H

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "text/Text.h"

// A build-time setting: the host of the group web service.
#ifndef VELMORA_GROUP_PAGE_HOST
#define VELMORA_GROUP_PAGE_HOST "qun.qq.com"
#endif
inline constexpr char GroupPageHost[] = VELMORA_GROUP_PAGE_HOST;
inline constexpr char kEmptyGroupMessage[] = "请输入群号!";

// The group number as it may stand in the address, as the URL standard has it:
// the text in UTF-8, and every byte of that other than an ASCII letter, a
// digit, "-", ".", "_" or "~" written as "%" and two upper-case hex digits, so
// that nothing typed or pasted can change what the address (or the browser
// command it ends up in) does. Typed numbers come through as typed.
Text EscapeAddressPart(TextRef part);

// The group number in the text of the group number box: its one run of
// digits, full-width digits read as digits, whatever stands around it
// ("群号：123456789", "读书会(123456789)", "-123456789", a member-page link
// ending in "gid=123456789"). A group number is digits alone: a minus sign or
// any other character only separates runs, and a run that a Latin letter
// touches is part of a code or a word ("AbcdEfg5" in a share link, "abc123"),
// not a number. The empty text when no run counts, or more than one does and
// nothing tells which is the group's.
Text GroupNumberIn(TextRef boxText);

// A paste of several lines (an invitation copied from a chat: "群聊：阳光读书会"
// / "群号：208695884"), line by line: the group number of its one line that
// holds one (GroupNumberIn), else what it holds.
struct PastedLines {
    Text number;            // empty unless exactly one line holds a group number
    std::size_t lines = 0;  // how many hold anything
    std::size_t numberLines = 0;          // how many hold a group number
    std::vector<std::string> withNumbers;  // the first few of those, blanks trimmed
};
PastedLines ReadPastedLines(TextRef pasted);

// What the last paste of several lines into the group number box found when
// it held no one group number, kept by the window for the open-page button:
// the box's text right after the paste, and the paste's lines.
struct GroupBoxPaste {
    std::wstring boxText;
    PastedLines found;
};

// A paste into the group number box (every paste reaches it: Ctrl+V,
// Shift+Insert, the context menu). A text of one line is the system's to
// paste (false). Of several lines: the group number of its one line that
// holds one replaces the selection (true, the paste is done); else the
// system pastes what it pastes (false), and `last` keeps what the paste held
// (after the paste, PastedIntoGroupBox records the box's text).
bool OnGroupBoxPaste(HWND groupBox, GroupBoxPaste& last);
void PastedIntoGroupBox(HWND groupBox, GroupBoxPaste& last);

// What the open-page button says while the box holds what a paste of
// several lines left, no one line of it holding a group number:
// "请输入群号!", and under it what the paste held.
Text NoGroupNumberMessage(const GroupBoxPaste* last, std::wstring_view boxText);

// "https://", GroupPageHost, "/member.html#gid=", the escaped group number:
// the group's member table. The user logs in on that page, so it is asked for
// over https from the first request: no one on the way can answer it with a
// login page of their own.
Text MemberPageAddress(TextRef groupNumber);

// Has the shell open the address with its "open" action in a normal window;
// the shell's result is dropped. `owner` parents any window the shell shows.
void OpenUrl(HWND owner, TextRef address);

// Click on the open-page button: opens the member page of the group number in
// the box (GroupNumberIn); asks for a number when there is none, or when the
// box holds several numbers, or while it holds what a paste of several lines
// without one group number left (`last`, the window's; the message says what
// the paste held).
void OnOpenPageClick(HWND groupBox, const GroupBoxPaste* last = nullptr);

#endif
