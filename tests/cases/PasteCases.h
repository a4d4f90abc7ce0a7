// Pastes shaped like the copies users make, and what each must give: read
// natively (paste_reading_tests) and clicked in the real window with both
// engines (extract_tests). The expected words are the tests' own.
#ifndef VELMORA_TESTS_CASES_PASTECASES_H
#define VELMORA_TESTS_CASES_PASTECASES_H

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "extract/PasteKinds.h"

// The kind's name, for the tests' failure messages.
std::ostream& operator<<(std::ostream& out, PasteKind kind);

extern const std::string kSuffix;  // "@qq.com" CR LF

// The paste with LF, or a lone CR, for each CR LF.
std::string Lf(const std::string& text);
std::string Cr(const std::string& text);

// --- Today's member page, as a browser copies it whole: the site's top
// bar with the user's own nickname and number, the group's name and number,
// the count line, the search box, the column headings split over lines,
// then per member the index line (sometimes behind a tab), the nickname
// line, a card line for some, and the row.
struct TableMember {
    std::string nickname, card, number, gender;
    std::optional<std::string> age = std::nullopt;  // the Q-age cell; "N年" by default
};
// Twelve members: two of them the platform's robots; nicknames and cards
// that read like labels, numbers and gender cells; a join date "2012年5月以前"
// and a last speech "-".
extern const std::vector<TableMember> kTwelve;
// Their addresses, the robots left out, of the first `rows`.
std::string TwelveAddresses(std::size_t rows = 12);
extern const std::string kTopOfTablePage;
extern const std::string kTableHeadings;
extern const std::string kCountLine;  // "群成员人数: 12/500" and the admin buttons
std::string TableRows(const std::vector<TableMember>& members, std::size_t count);
std::string TablePage(const std::string& countLine, std::size_t rows, const std::string& above = "",
                      const std::vector<TableMember>& members = kTwelve);

// --- What the user reads.
// Nothing read, with the lines named that kept the paste from being a list.
std::string NothingRead(const std::vector<std::string>& refusedLines = {});
extern const char* const kNoMemberList;
extern const char* const kSearchFoundNobody;
extern const char* const kFilterFoundNobody;
// The question before a partial list.
std::string MissingMembers(int listed, int copied, int added, const std::string& cutLastRow = "");
// After `added` addresses: the sections that say what was left out.
std::string Added(int added, const std::vector<std::string>& sections);
std::string TitleLeftOut(const std::string& line);
std::string ShortLinesLeftOut(const std::vector<std::string>& lines);
std::string ShortNumbersLeftOut(const std::vector<std::string>& numbers);
std::string NotInColumnLeftOut(const std::string& column, const std::vector<std::string>& lines);
std::string CutLastRowLeftOut(const std::string& cell);

// --- A paste and what it gives.
struct Asked {
    int listed, copied, added;
    std::string cutLastRow;  // empty: no row left out
};
struct PasteCase {
    const char* name;
    std::string paste;  // CR LF line ends
    PasteKind kind;
    std::string lines;  // what is added (after Yes, where it asks)
    std::optional<Asked> question = std::nullopt;
    std::string message = "";  // shown after the lines, or on its own; empty: none
    bool error = false;         // the message has the stop icon

    // The paste with each line end users' copies have: CR LF, LF, a lone CR.
    std::vector<std::pair<const char*, std::string>> LineEnds() const;
};

// The readings this issue is about: one decision from the whole paste, rows
// whatever their cells say, columns named by their heading, searches and
// filters known by their words, nothing left out without a word.
std::vector<PasteCase> WholePasteCases();

// Which kind each paste is.
struct KindCase {
    const char* name;
    std::string paste;
    PasteKind kind;
    std::size_t lines;  // how many address lines it gives
};
std::vector<KindCase> KindCases();

#endif
