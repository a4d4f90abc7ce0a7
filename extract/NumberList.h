// A list of QQ numbers as users keep them: the QQ号 column copied alone, a
// list typed or kept in a note, a spreadsheet's or a CSV export's rows, the
// output box's own lines pasted back, numbers written as "QQ:123456789",
// a mail's recipients ("张三 <123456789@qq.com>; …").
//
// Under a heading that names the member column (QQ号, QQ号码, QQ, 账号,
// 成员QQ and the like, in any width, in a heading of cells split by tabs,
// commas, semicolons, bars or blanks), on any line above the numbers: that
// column of every line below, whatever other numbers (a phone, an ID, a
// date, a nickname's) stand beside it; a CSV field in quotes may hold line
// breaks. Blank-split lines short of a cell keep their numbers in the
// number columns.
//
// Else members one a line: each line that holds one member number, whatever
// stands around it (a line index "1." "1、" "1)", other cells, "@qq.com");
// member numbers and separators alone (blanks, tabs, commas, semicolons,
// enumeration commas, of either width); cells of which one is a number alone
// and the others hold words (a nickname "张三(2021123456)" beside the QQ
// number). Mail addresses at the members' domain give their numbers; any
// other address is told, never rewritten. Lines of words (titles, sections,
// a page's footer) hold no member. The first line may be a title with the
// group's number in brackets ("读书会(123456789)") over lines that mostly
// have none. A number Excel shows shortened ("1.43792E+08") is told, with
// what to do.
//
// The list claims every line it reads so; a line that holds two member
// numbers or more among other words is no line of a list (which is the
// member cannot be told), and is left to the other kinds or named.
#ifndef VELMORA_EXTRACT_NUMBERLIST_H
#define VELMORA_EXTRACT_NUMBERLIST_H

#include <memory>

#include "extract/Kinds.h"

std::unique_ptr<KindReading> StartNumberList(const PasteFacts& facts, const PatternMatcher& matcher);

#endif
