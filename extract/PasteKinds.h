// What kind of text a paste is, decided once from everything it shows.
//
// Read this first when adding a kind. A paste is read as lines and cells
// once (Paste.h); every reader then gathers its evidence from the whole of
// it (below), and DecideKind weighs all the evidence together and names the
// one kind whose reading the user gets. No reader decides by finding
// something first: one stray piece of another kind (a bracketed nickname in
// an export, a line that reads like a row in a list) must not flip the paste.
//
// The kinds, and the evidence for each:
//
// - MemberTable: today's member page (and 2016's), copied whole or in part.
//   Evidence: member rows (MemberTable.h); the page's own words
//   (PageWords.h): the count line "群成员人数: 495/500", the top bar, a
//   search's or filter's result and reset words, the column headings. The
//   rows decide it when they are most of the paste's member numbers, or
//   when the page's words are there; the page's words without a row are the
//   page without its list (never the numbers in its top bar, its group
//   selector or its nicknames).
// - ManagementPage: the group management page. Evidence: labels "QQ:number"
//   beside or under nicknames (ManagementPage.h), when they are most of the
//   paste's member numbers. Labels that fill a list one a line are a list.
// - NumberList: members one a line, or columns named by their heading
//   (NumberList.h). Evidence: a heading on the first line that names the
//   member column over lines that hold their numbers there (a spreadsheet or
//   an export: this comes before everything, rows and the table's column
//   headings included, which a spreadsheet may carry too); or every line a
//   list's line, with more lines holding a member number outside brackets
//   than inside.
// - OlderPage: the page the tool was designed for, every member's number in
//   round brackets (OlderPage.h). Evidence: lines with bracketed member
//   numbers, at least as many as the lines with a member number outside
//   brackets.
// - Nothing: none of these; the user is told what Velmora reads, and which
//   lines kept a paste from being a list.
#ifndef VELMORA_EXTRACT_PASTEKINDS_H
#define VELMORA_EXTRACT_PASTEKINDS_H

#include "extract/ManagementPage.h"
#include "extract/MemberTable.h"
#include "extract/NumberList.h"
#include "extract/OlderPage.h"
#include "extract/PageWords.h"

enum class PasteKind { MemberTable, ManagementPage, NumberList, OlderPage, Nothing };

// Everything the readers found in one paste.
struct Evidence {
    PageWords words;
    TableReading rows;
    LabelReading labels;
    ListReading list;
    BracketReading brackets;
};

PasteKind DecideKind(const Evidence& evidence);

#endif
