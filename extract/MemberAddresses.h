// Member address extraction: the member numbers in a pasted text, each as
// one address line "number@" MemberMailDomain CR LF, and what to ask or tell
// the user about the paste. Pure reading: no window, no system call; the
// click (ExtractClick.h) shows the outcome and writes the lines.
//
// The kind of text a paste is (today's member page, the management page, a
// list, the older page) is decided once from the whole of it: PasteKinds.h.
// A member number has five digits or more (MemberNumber.h), on every kind.
// On today's kinds (all but the older pages) each member gets one address,
// at the first place it stands, and the platform's robot accounts none.
#ifndef VELMORA_EXTRACT_MEMBERADDRESSES_H
#define VELMORA_EXTRACT_MEMBERADDRESSES_H

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "extract/PasteKinds.h"
#include "extract/PatternMatcher.h"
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

// The members a kind's numbers give: on today's kinds each once, at the
// first place it stands; on older pages every number as it stands.
struct MemberList {
    // One a line, robots left out: views of the numbers they were made from,
    // which must outlive them.
    std::vector<std::string_view> addresses;
    // The distinct members, robots included (as the page counts them).
    int32_t members = 0;
};
MemberList MembersOf(PasteKind kind, const std::vector<std::string_view>& numbers);

// The members' address lines, one after another.
Text AddressLines(const MemberList& members);

// A Yes/No question to ask before the lines are added (No the default):
// the page lists `listed` members, the copy holds `copied`, and Yes adds
// `addresses` lines.
struct Question {
    Text text;
    int32_t listed = 0, copied = 0, addresses = 0;
};

// A message with an OK button: an error (the stop icon) or a notice (no icon).
struct Message {
    Text text;
    bool error = false;
};

// What one paste gives.
struct Outcome {
    PasteKind kind = PasteKind::Nothing;
    // The address lines to add at the end of the output box, and how many.
    Text lines;
    int32_t lineCount = 0;
    // Asked first: only Yes adds the lines (and shows the message).
    std::optional<Question> question;
    // Shown after the lines were added, or on its own when there are none.
    std::optional<Message> message;
};

// Reads a paste (code page 936): the kind it is, its members' address
// lines, and what to ask or tell the user. `matcher` runs the design's
// member-number pattern; when it fails, the outcome is the expression's
// failure message and no line.
Outcome ReadPaste(TextRef pasteText, const PatternMatcher& matcher);

#endif
