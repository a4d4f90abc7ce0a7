// The group management page: every member's nickname, and right under it or
// in the cell beside it the member's label "QQ:number" (either colon, any
// case, blanks after the colon), a cell of its own; the card, the role and
// the dates follow. A nickname or a card may read exactly like a label.
//
// Which of several label-like cells is the member's, by where the page puts it:
// - on a line of several cells (a row), the first label after a cell that is
//   no label (the nickname beside it); a row that starts with its label is
//   the row of the nickname on the line above (a line of one cell), and one
//   that starts with two labels without such a line above starts with a
//   nickname that reads like a label; labels after the member's are cards;
// - on lines of one cell each (a cell a line), a label right after a
//   nickname is the member's. After it, labels come in pairs, a nickname
//   that reads like a label and its member's label; where one label more
//   stands there, it is the card when the page shows cards (its headings
//   name them, or its members' roles and dates stand there), else a member
//   without a nickname. After the role or a date of the member before (or at
//   the start), the pairs start at once, and a label more is the card where
//   a role or a date follows, else a member without a nickname;
// - a line of one cell that reads like a label right above a row starting
//   with a label is that row's nickname.
//
// The page claims each member's lines, nickname, label, card, role and dates,
// and the lines above the first member that hold no number outside brackets
// (the group's name and number). Labels beside nicknames make the claim
// strong; labels that fill a list one a line are a list (NumberList.h).
#ifndef VELMORA_EXTRACT_MANAGEMENTPAGE_H
#define VELMORA_EXTRACT_MANAGEMENTPAGE_H

#include <memory>

#include "extract/Kinds.h"

std::unique_ptr<KindReading> StartManagementPage(const PasteFacts& facts, const PatternMatcher& matcher);

#endif
