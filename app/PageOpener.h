// Opening a group's member page: the address of the page on the group web
// service, handed to the Windows shell so that the default browser shows it.
#ifndef VELMORA_APP_PAGEOPENER_H
#define VELMORA_APP_PAGEOPENER_H

#include <windows.h>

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
// box holds several numbers.
void OnOpenPageClick(HWND groupBox);

#endif
