// A list of QQ numbers as users keep them: the QQ号 column copied alone, a
// list typed or kept in a note, a spreadsheet's or a CSV export's rows, the
// output box's own lines pasted back. Members one a line: each line that
// holds anything holds exactly one member number, whatever stands around it
// (a line index "1." "1、" "1)", other cells, "@qq.com"); or a line of member
// numbers and separators alone (blanks, tabs, commas, semicolons, enumeration
// commas, of either width). The first line may be a heading without one.
#ifndef VELMORA_EXTRACT_NUMBERLIST_H
#define VELMORA_EXTRACT_NUMBERLIST_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct NumberListReading {
    // Each line's member number (ASCII digits; full-width ones read as
    // such), in the order of the lines, as often as the lines hold it.
    std::vector<std::string> numbers;
    // The lines, blanks trimmed, whose numbers are all too short for a
    // member number: no member, left out.
    std::vector<std::string> leftOut;
};

// The list the paste is, or nothing when it is none: a line (past the
// heading) without any number, or with two member numbers among other words
// (a phone and a QQ number: which is the member cannot be told), or no member
// number at all. `page` is code page 936 text.
std::optional<NumberListReading> ReadNumberList(std::string_view page);

#endif
