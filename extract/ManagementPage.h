// The group management page: every member's nickname, and right under it or
// in the cell beside it the member's label "QQ:number" (either colon, any
// case, blanks after the colon), a cell of its own; the card, the role and
// the dates follow. A nickname or a card may read exactly like a label.
#ifndef VELMORA_EXTRACT_MANAGEMENTPAGE_H
#define VELMORA_EXTRACT_MANAGEMENTPAGE_H

#include <cstdint>
#include <string_view>
#include <vector>

#include "extract/Paste.h"
#include "extract/PasteWords.h"

struct LabelReading {
    // The members' own labels' numbers, in page order (member numbers only;
    // a label's shorter number is no member).
    std::vector<std::string_view> numbers;
    // How many cells are labels, and the lines that hold them.
    int32_t labels = 0;
    std::vector<uint32_t> lines;
    // The labels stand as the management page puts them: beside a nickname
    // or another cell of a row, or on the line under a nickname.
    bool besideNicknames = false;
    // The labels fill a list, one a line, under at most one line of other
    // words (a heading): a list of numbers written as labels, not a page.
    bool fillAList = false;
};

// Which of several label-like cells is the member's, by where the page puts it:
// - on a line of several cells (a row), the first label after a cell that is
//   no label (the nickname beside it); a row that starts with its label is
//   the row of the nickname on the line above (a line of one cell), and one
//   that starts with two labels without such a line above starts with a
//   nickname that reads like a label; labels after the member's are cards;
// - on lines of one cell each (a cell a line), a label right after a
//   nickname is the member's; after it, labels come in pairs, a nickname that
//   reads like a label and its member's label, where one label more stands
//   first: that one is the card. After the role or a date of the member
//   before, a label is the next member's nickname: the pairs start there;
// - a line of one cell that reads like a label right above a row starting
//   with a label is that row's nickname.
LabelReading ReadManagementLabels(const Paste& paste, const PasteWords& words);

#endif
