// Member address extraction: the member numbers in the pasted member-page text,
// each as one address line "number@" MemberMailDomain CR LF at the end of the
// output box.
//
// A paste is read by the rule of the kind of page it is, and the kind is
// decided in one place (ReadMemberNumbers), from what the page shows:
// - the member table (PageKind::MemberTable): its count line
//   "群成员人数: 495/500", its column headings (群名片, QQ号, 性别 in turn), or
//   member rows. A row is a number cell, the gender cell (男, 女 or 未知) and
//   the Q-age cell ("10年") in turn; a copy that ends inside the last row
//   keeps that row's number where the copy shows it is the number cell.
//   Everything else (nicknames, cards, "QQ:" texts, the top bar, the group
//   selector) gives nothing. The copy says how many members the page lists,
//   and a copy with fewer members is read only when the user says so.
// - the management page (PageKind::ManagementPage, ManagementPage.h): the
//   label "QQ:number" the page puts under or beside each nickname.
// - an older page (PageKind::OlderPage): every run of digits in round
//   brackets ("张三(123456)"), in page order, duplicates kept.
// - a list of numbers (PageKind::NumberList, NumberList.h): members one a
//   line, or numbers and separators alone.
// A member number has five digits or more (MemberNumber.h), on every kind.
// On today's kinds (all but the older pages) each member gets one address,
// at the first place it stands, and the platform's robot accounts none.
#ifndef VELMORA_EXTRACT_MEMBERADDRESSES_H
#define VELMORA_EXTRACT_MEMBERADDRESSES_H

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "regex/RegexObject.h"
#include "extract/UserTexts.h"
#include "text/Text.h"

// The mail domain under which the messaging service gives every member a
// mailbox named by the member's number.
// A build-time setting: -DVELMORA_MEMBER_MAIL_DOMAIN=\"...\" changes it.
#ifndef VELMORA_MEMBER_MAIL_DOMAIN
#define VELMORA_MEMBER_MAIL_DOMAIN "qq.com"
#endif
inline constexpr char MemberMailDomain[] = VELMORA_MEMBER_MAIL_DOMAIN;
// What follows the digits on every output line: "@", the mail domain, CR LF.
inline constexpr auto kAddressSuffix = JoinLiterals("@", MemberMailDomain, "\r\n");

// The separator between two cells of a copied table: a tab, a line break,
// or a tab ending its line.
#define VELMORA_CELL_BREAK "(?:\\t\\r?\\n|\\t|\\r?\\n)"
// A member row of today's member table, at the start of a cell (right after
// a tab or a line break, the one matched before it; the rule runs over the
// page behind a line feed, so that its first line starts a cell like every
// other): a number of five digits or more (no member number is shorter; the
// running index in front of each row is), the gender cell and the Q-age cell,
// each in a cell of its own. A digit-only nickname followed by a card 男, 女
// or 未知 is no row: no Q-age follows. Its one group is the number's digits.
// The system class tries a pattern at every position, so the rule is written
// for what fails soonest there: the separator before the cell is matched
// rather than asked for with ^ (a single character that fails at once), and
// the cell's first character is looked at before the cell is.
inline constexpr char kMemberRowPattern[] =
    "[\\t\\r\\n](?=\\d)(?=\\d{5,}" VELMORA_CELL_BREAK "(?:男|女|未知)" VELMORA_CELL_BREAK "\\d+年)(\\d+)";
// The last row of a copy whose selection ends inside it, right after the
// number or the gender cell: the index cell, the nickname cell, perhaps the
// card, then the number, at the end of the copy. Its groups: 1 the breaks
// after the nickname, 2 the card, 3 the number, 4 what follows the number.
// Run over the copy's last lines only, and only where whole rows before it
// show the table's layout.
inline constexpr char kCutLastRowPattern[] =
    "[\\t\\r\\n][\\t ]*\\d{1,4}[\\t ]*" VELMORA_CELL_BREAK "+[^\\t\\r\\n]+(" VELMORA_CELL_BREAK
    "+)(?:([^\\t\\r\\n]+)" VELMORA_CELL_BREAK "+)?(\\d{5,})((?:" VELMORA_CELL_BREAK
    "(?:男|女|未知))?[\\t\\r\\n ]*)(?:\\x00|$)";
#undef VELMORA_CELL_BREAK
// A member number of the older pages: its one group is the digits with both
// brackets.
inline constexpr char kMemberNumberPattern[] = "(\\(\\d+\\))";

// The kinds of page a paste can be; each is read by a rule of its own.
enum class PageKind {
    MemberTable,     // today's member table: rows of cells, a count line above them
    ManagementPage,  // the management page: a "QQ:" label per member
    OlderPage,       // every member number in round brackets
    NumberList,      // members one a line: a column copied alone, a list kept by hand, an export
};

// Where the count of members the page lists comes from.
enum class ListedBy { Group, Search, Filter };

// What the first step found in a paste.
struct MemberNumbers {
    PageKind kind = PageKind::OlderPage;
    // The member numbers in page order, as often as the page holds them (the
    // platform's robots among them).
    std::vector<std::string> numbers;
    // The member table: how many members the page says it lists (a search's
    // or filter's count where the copy holds one, else the group's member
    // count), and where that count comes from; nothing when the copy holds
    // neither.
    std::optional<int32_t> listed;
    ListedBy listedBy = ListedBy::Group;
    // A list: the lines left out, their numbers too short for a member's.
    std::vector<std::string> leftOut;
};

// The members a paste gives: on today's kinds each once, at the first place
// it stands; on older pages every number as it stands.
struct MemberList {
    // One a line, robots left out: views of the numbers it was made from,
    // which must outlive it.
    std::vector<std::string_view> addresses;
    // The distinct members, robots included (as the page counts them).
    int32_t members = 0;
};
MemberList MembersOf(const MemberNumbers& found);

// How many members the member table's copy says the table lists: the count
// of a search ("共搜索出含“X”的群成员：N 人") or a filter ("共 N 人符合条件")
// where there is one, else the group's count line ("群成员人数: N/M", either
// colon, any blanks); nothing when the copy holds neither.
std::optional<int32_t> ListedMemberCount(TextRef pageText, ListedBy* by = nullptr);

// Whether the paste shows the member table's count line or its column
// headings (群名片, QQ号 and 性别 in turn, between tabs, blanks or line breaks).
bool ShowsMemberTable(TextRef pageText);

// Whether the paste can hold a member row at all (a tab or a line feed right
// before a gender word), or a label (a "QQ" in either case right before a
// colon). Every text in which the row or the label rule matches passes; most
// pages of the older kind pass neither, and are spared those searches.
bool MayHoldMemberRows(TextRef pageText);
bool MayHoldLabels(TextRef pageText);

// Runs the pattern of a kind of page that is read by the engine (the
// member table's rows behind a line feed, the older pages' bracketed
// numbers) as the extraction does, with the options it gives every pattern:
// case-insensitive, not multi-line, global, quote markers substituted. True
// when the engine ran it (RegexObject::Create); the matches are left in
// `regex`. False for the kinds read without the engine.
bool RunMemberRule(RegexObject& regex, PageKind kind, TextRef pageText);

// The extraction's first step, and the one place that decides what kind of
// page a paste is: a copy showing the member table's count line or headings,
// or holding member rows, is the table (but one without rows that holds the
// management page's labels is that page); else a copy with labels is the
// management page; else one with bracketed member numbers an older page;
// else members one a line are a list. Gives that kind's member numbers, and
// on the table the count the page gives; no numbers when no kind fits (the
// kind is then the table's, for a copy that shows it, else the older
// page's). Nothing after telling the user (error box, owned by `owner`) that
// the engine failed.
std::optional<MemberNumbers> ReadMemberNumbers(RegexObject& regex, TextRef pageText, HWND owner = nullptr);

// Receives each output line, in match order, as soon as it is built.
using LineWriter = std::function<void(const Text& line)>;

// The second step: one address line per member `MembersOf` gives, handed
// to `writeLine` in page order. Returns the number of lines.
int32_t WriteAddressLines(const MemberList& members, const LineWriter& writeLine);

// What one extraction did: the lines it wrote, and the list's lines it left
// out (for the user to be told once the lines are in the box).
struct Extraction {
    int32_t lines = 0;
    std::vector<std::string> leftOut;
};

// Hands one address line per member in `pageText` to `writeLine`, by the
// rule of the kind of page it is. A copy of the member table that holds
// fewer members than the page lists asks the user first (a Yes/No question,
// No the default): No writes nothing. A copy of the table without a row
// writes nothing and tells the user it holds no member list, or that the
// search or filter found nobody. Nothing is written either after telling the
// user (error box, owned by `owner` as ShowMessageBox has it) that the
// expression failed or that nothing could be read, also when every member
// was a robot. `engineProgId` names the engine class (tests name a missing
// one). The list's lines left out are not told here.
Extraction ExtractMembers(TextRef pageText, const LineWriter& writeLine, const char* engineProgId = kRegexEngineProgId,
                          HWND owner = nullptr);

// Tells the user, when a list had lines left out, how many and which.
void TellLeftOutLines(const Extraction& done, HWND owner);

// ExtractMembers, then TellLeftOutLines: returns the number of lines.
int32_t ExtractMemberAddresses(TextRef pageText, const LineWriter& writeLine,
                               const char* engineProgId = kRegexEngineProgId, HWND owner = nullptr);

// The paste box's text as the extraction reads it: a no-break space (which a
// browser may copy for "&nbsp;", and code page 936 lacks) is a blank.
Text ReadPasteBox(HWND pasteBox);

// Click on the extract button: refuses an empty paste box, otherwise appends the
// addresses found in it to the output box, which is never cleared. Its
// message boxes belong to the boxes' window.
// `engineProgId` as for ExtractMemberAddresses (the benchmark compares engines).
void OnExtractClick(HWND pasteBox, HWND outputBox, const char* engineProgId = kRegexEngineProgId);

#endif
