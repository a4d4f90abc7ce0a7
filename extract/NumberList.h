// A list of QQ numbers as users keep them: the QQ号 column copied alone, a
// list typed or kept in a note, a spreadsheet's or a CSV export's rows, the
// output box's own lines pasted back, numbers written as "QQ:123456789".
//
// Read by its heading where it has one that names the member column (QQ号,
// QQ号码, QQ, 账号, 成员QQ, in a heading of cells split by tabs, commas or
// blanks): that column of every line below, whatever other numbers (a phone,
// an ID, a date, a nickname's) stand beside it.
//
// Else members one a line: each line that holds anything holds one member
// number, whatever stands around it (a line index "1." "1、" "1)", other
// cells, "@qq.com"); or member numbers and separators alone (blanks, tabs,
// commas, semicolons, enumeration commas, of either width). The first line
// may be a heading of words (never of digits alone), or a title with the
// group's number in brackets ("读书会(123456789)") over lines that have none.
#ifndef VELMORA_EXTRACT_NUMBERLIST_H
#define VELMORA_EXTRACT_NUMBERLIST_H

#include <cstdint>
#include <string>
#include <vector>

#include "extract/Paste.h"

// A line, or a number in a line, that the list leaves out, for the user to
// be told.
struct LeftOut {
    enum class Why {
        ShortLine,    // a line whose numbers are all too short for a member's
        ShortNumber,  // a number too short, among member numbers and separators
        Title,        // the first line, the list's title
        NotInColumn,  // a line whose member column holds no member number
    };
    Why why;
    std::string text;  // the line, blanks trimmed, or the number
};

struct ListReading {
    // The member numbers (ASCII digits; full-width ones read as such), in
    // the order of the lines, as often as the lines hold them.
    std::vector<std::string> numbers;
    std::vector<LeftOut> leftOut;
    // Lines with two member numbers or more among other words: which is the
    // member cannot be told (a phone and a QQ number), so the paste is no
    // list. Blanks trimmed.
    std::vector<std::string> refused;
    // A line of words alone below the first: no list either.
    bool wordsBelow = false;
    // The heading names the member column, and its lines hold their numbers
    // there: the list was read by that column. Its name, as the heading has it.
    bool byHeading = false;
    std::string column;

    // The lines that hold a member number outside round brackets, and how
    // many of them hold no member number inside round brackets.
    std::vector<uint32_t> bareLines;
    int32_t bareOnlyLines = 0;

    bool IsList() const { return !numbers.empty() && refused.empty() && !wordsBelow; }
};

ListReading ReadNumberList(const Paste& paste);

#endif
