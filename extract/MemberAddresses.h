// Member address extraction: the member numbers in a pasted text, each as
// one address line "number@" MemberMailDomain CR LF, what to ask or tell the
// user about the paste, and what became of every number in it. Pure
// reading: no window, no system call; the click (ExtractClick.h) shows the
// outcome and writes the lines.
//
// Each kind of paste (Kinds.h) claims the lines its layout explains; the
// decision (Decision.h) hands each line to the kind that explains it; each
// kind reads its lines. A member number has five digits or more
// (MemberNumber.h). On today's kinds (all but the older page) each member
// gets one address, at the first place it stands, and the platform's robot
// accounts none; on the older page every bracketed number as it stands.
#ifndef VELMORA_EXTRACT_MEMBERADDRESSES_H
#define VELMORA_EXTRACT_MEMBERADDRESSES_H

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "extract/Account.h"
#include "extract/Kinds.h"
#include "extract/MemberNumber.h"
#include "extract/PatternMatcher.h"
#include "extract/UserTexts.h"
#include "text/Text.h"

// The members' address lines, one after another: views of their digits.
Text AddressLines(const std::vector<std::string_view>& numbers);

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
    // The kind the paste was read as (the one that explains it; parts of it
    // may have been read as other kinds, and the message says so).
    PasteKind kind = PasteKind::Nothing;
    // The address lines to add at the end of the output box, and how many.
    Text lines;
    int32_t lineCount = 0;
    // Asked first: only Yes adds the lines (and shows the message).
    std::optional<Question> question;
    // Shown after the lines were added, or on its own when there are none.
    std::optional<Message> message;
    // Every number run of the paste (Paste.h), in page order, and what
    // became of it; for those on lines named to the user, what the message
    // quotes for them, in page order.
    std::vector<AccountEntry> account;
    std::vector<NamedRun> named;
    // What the message after the lines tells, as data: LeaveOutHeld words
    // it again.
    Told told;
};

// Reads a paste (code page 936). `matcher` runs the design's member-number
// pattern where the older page reads; when it fails, the outcome is the
// expression's failure message and no line.
Outcome ReadPaste(TextRef pasteText, const PatternMatcher& matcher);

// The outcome without the addresses the output box holds already (its
// lines that are members' addresses, `outputBox` its text), and a message
// that says how many were there and that the rest were added (or that all
// were there). The older page's lines are left as they are: the design
// keeps its repeats. The question, if any, keeps the copy's own counts.
Outcome LeaveOutHeld(Outcome outcome, std::string_view outputBox);

#endif
