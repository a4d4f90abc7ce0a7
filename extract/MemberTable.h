// Today's member table (and 2016's): per member a row of cells, the running
// index, the member (avatar and nickname), the card (群昵称 today, 群名片 in
// 2016), the QQ number, the gender, the Q-age, the join date and the last
// speech. A browser copies the row's cells with tabs between them, but a
// block inside a cell on a line of its own; so a copy may hold a row on one
// line, on a line per cell, or (as today's page copies) the index, the
// nickname and the card on lines of their own and the number, the gender
// and the rest on one line.
//
// A member row is a number cell (ASCII digits alone, five or more), then the
// gender cell (男, 女 or 未知; or a cell left unfilled, empty or "-", on the
// number's line, where the copy's headings place the number column, or
// where its rows with a gender put their numbers), on the same line or, a
// cell a line, on the next.
// What the Q-age and the dates show does not matter (a new account's "0年",
// a robot's "-", "3个月", nothing). A digit-only nickname or card is never
// the number: a nickname and a card 男 right before the row's own number and
// gender read like a row of their own, and give way to it.
#ifndef VELMORA_EXTRACT_MEMBERTABLE_H
#define VELMORA_EXTRACT_MEMBERTABLE_H

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "extract/Paste.h"

struct TableReading {
    // The rows' numbers in page order, as often as the copy holds them.
    std::vector<std::string_view> numbers;
    // The lines that hold a row's number (the last row's too, when it is
    // left out below).
    std::vector<uint32_t> lines;
    // The copy ends inside its last row, in or right after a cell of digits
    // that may be the row's number cut short or its card: that row is left
    // out, and this is the cell, for the user to be told.
    std::optional<std::string_view> cutLastRow;
};

// `headingsPlaceColumns`: the copy carries the table's column headings.
TableReading ReadMemberRows(const Paste& paste, bool headingsPlaceColumns);

#endif
