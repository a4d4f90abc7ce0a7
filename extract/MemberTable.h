// Today's member table (and 2016's): per member a row of cells, the running
// index, the member (avatar and nickname), the card (群昵称 today, 群名片 in
// 2016), the QQ number, the gender, the Q-age, the join date, perhaps the
// level and the score, and the last speech. A browser copies the row's
// cells with tabs between them, but a block inside a cell on a line of its
// own; so a copy holds each row in one of these layouts:
//
// - as today's page copies: the index, the nickname and the card on lines
//   of their own, then the number and the rest of the row on one line
//     "1\t" / "张三\t" / "22届" / "123456789\t男\t4年\t2020/08/26\t-\t"
// - a row a line: "\t1\t张三\t22届\t123456789\t男\t4年\t…"
// - a cell a line: "1" / "张三" / "22届" / "123456789" / "男" / "4年" / …,
//   an empty cell an empty line.
//
// A row's number is a cell of ASCII digits alone, as long as a member number
// (MemberNumber.h), followed by the gender cell whatever it shows (a word,
// "M", "-", nothing). Where a line holds several such cells (a digit-only
// nickname or card, a score), the row's number stands where the copy's other
// rows put theirs, or right before a gender; a digit-only nickname and a
// card right before the row's own number give way to it. What the Q-age,
// the dates and the level show does not matter.
//
// The table claims each row's lines (its index, nickname and card lines
// too), the page's own words (PageWords.h) and the lines of the page above
// the first row (the top bar with the user's own number, the group's name,
// the group selector, the count line, the headings), so that none of their
// numbers is a member's. A row under its running index, or the page's own
// words, make the claim strong. A copy that ends inside its last row, in a
// cell of digits that may be the number cut short or the card, leaves that
// row out and tells the user.
#ifndef VELMORA_EXTRACT_MEMBERTABLE_H
#define VELMORA_EXTRACT_MEMBERTABLE_H

#include <memory>

#include "extract/Kinds.h"

std::unique_ptr<KindReading> StartMemberTable(const PasteFacts& facts, const PatternMatcher& matcher);

#endif
