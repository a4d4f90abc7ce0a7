// Pastes shaped like the copies users make, and what each must give: read
// natively (paste_reading_tests) and, a few of each shape of outcome,
// clicked in the real window with both engines (extract_tests). The
// expected words and fates are the tests' own.
#ifndef VELMORA_TESTS_CASES_PASTECASES_H
#define VELMORA_TESTS_CASES_PASTECASES_H

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "extract/Kinds.h"

// The kind's name, for the tests' failure messages.
std::ostream& operator<<(std::ostream& out, PasteKind kind);

extern const std::string kSuffix;  // "@qq.com" CR LF

// The paste with LF, or a lone CR, for each CR LF.
std::string Lf(const std::string& text);
std::string Cr(const std::string& text);

// Every run of five digits or more (ASCII or full-width) in the text, as
// the tests find them: where each starts and how many bytes it has.
struct DigitRun {
    std::size_t start = 0, size = 0;
};
std::vector<DigitRun> DigitRunsOf(const std::string& text);

// What the account says of each run, one letter each in page order (blanks
// between them are for the eye): M a member's address, R a repeat, B a
// robot or the system account, N a nickname's, C a card's, P the page's
// own, T a list's title, O another column's (or beside the member), X a
// chat message's, U the cut last row, L on a line named to the user.
char FateLetter(Fate fate);

// --- Today's member page, as a browser copies it whole: the site's top
// bar with the user's own number, the group's name and number, the count
// line, the search box, the column headings split over lines, then per
// member the index line (sometimes behind a tab), the nickname line, a card
// line for some, and the row.
struct TableMember {
    std::string nickname, card, number, gender;
    std::optional<std::string> age = std::nullopt;  // the Q-age cell; "N年" by default
    bool robot = false;
};
// Twelve members: two of them the platform's robots; nicknames and cards
// that read like labels, numbers and gender cells; a join date "2012年5月以前"
// and a last speech "-".
extern const std::vector<TableMember> kTwelve;
// Their addresses, the robots left out, of the first `rows`.
std::string TwelveAddresses(std::size_t rows = 12);
extern const std::string kTopOfTablePage;
extern const std::string kTopAccount;  // the top of the page's runs: the user's, the groups'
extern const std::string kTableHeadings;
extern const std::string kCountLine;  // "群成员人数: 12/500" and the admin buttons
std::string TableRows(const std::vector<TableMember>& members, std::size_t count);
// The letters of the rows' runs: each nickname's and card's, then the number's.
std::string RowsAccount(const std::vector<TableMember>& members, std::size_t count);
std::string TablePage(const std::string& countLine, std::size_t rows, const std::string& above = "",
                      const std::vector<TableMember>& members = kTwelve);

// --- What the user reads.
// Nothing read, with the sections that say what was told of the paste.
std::string NothingRead(const std::vector<std::string>& sections = {});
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
std::string ExcelLeftOut(const std::vector<std::string>& lines);
std::string TwoNumbersLeftOut(const std::vector<std::string>& lines);
std::string UnreadLeftOut(const std::vector<std::string>& lines);
std::string OtherDomainsLeftOut(const std::vector<std::string>& addresses);
std::string AliasesLeftOut(const std::vector<std::string>& addresses);
std::string ReadAsAnotherKind(const std::string& kind, const std::string& as, const std::vector<std::string>& lines);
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
    std::string lines;    // what is added (after Yes, where it asks)
    std::string account;  // the fate of each run (FateLetter)
    std::optional<Asked> question = std::nullopt;
    std::string message = "";  // shown after the lines, or on its own; empty: none
    bool error = false;         // the message has the stop icon

    // The paste with each line end users' copies have: CR LF, LF, a lone CR.
    std::vector<std::pair<const char*, std::string>> LineEnds() const;
};

// Today's member page copied whole or in part, searches and filters, rows
// whatever their cells say, cut rows.
std::vector<PasteCase> TableCases();
// The management page.
std::vector<PasteCase> ManagementCases();
// Lists as users keep them, columns named by a heading, mail addresses.
std::vector<PasteCase> ListCases();
// Chat copies.
std::vector<PasteCase> ChatCases();
// The older page.
std::vector<PasteCase> OlderPageCases();
// Pastes of which parts are read as different kinds, and lines named.
std::vector<PasteCase> MixedCases();
// Pastes that look like one kind in part and are none: read as what explains them.
std::vector<PasteCase> LookAlikeCases();
// All of them.
std::vector<PasteCase> AllPasteCases();

// Which kind each paste is.
struct KindCase {
    const char* name;
    std::string paste;
    PasteKind kind;
    std::size_t lines;  // how many address lines it gives
};
std::vector<KindCase> KindCases();

#endif
