// What becomes of every number run of a paste (Paste.h), and what the user
// is told about the lines that give no address.
//
// Every run ends as exactly one of: a member's address; a number the reading
// explains as no member (a nickname's, a card's, the page's own, a list's
// title, another column's, a chat message's, a robot, a repeat, a row cut
// short); or a number on a line named to the user. The outcome carries this
// account, run by run, and the notes the message is made of.
#ifndef VELMORA_EXTRACT_ACCOUNT_H
#define VELMORA_EXTRACT_ACCOUNT_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

enum class Fate : uint8_t {
    Member,       // a member's address
    Repeat,       // a member an earlier run gave already
    Robot,        // one of the platform's robot or system accounts: no mailbox
    Nickname,     // in a member's nickname
    Card,         // in a member's card (群名片, 群昵称)
    PageOwn,      // the page's own: the user's number in the top bar, the group's name, the group selector
    Title,        // a list's title (the group's number)
    OtherColumn,  // another cell of the member's row or line: a phone, an ID, a date, a score
    ChatText,     // a chat message's text
    CutRow,       // the last row, cut short by the selection (told)
    Named,        // on a line named to the user
};

struct AccountEntry {
    uint32_t start = 0, size = 0;  // the run's bytes in the paste
    Fate fate = Fate::Named;
};

// A run on a line named to the user, and the text the message quotes for
// it (its line, or the address that holds it), a part of the paste.
struct NamedRun {
    uint32_t run = 0;  // its place in the account
    std::string_view quote;
};

// Why a line or a number is told to the user.
enum class NoteWhy : uint8_t {
    Title,           // a list's first line, its title
    ShortLine,       // a line whose numbers are all shorter than a member's
    ShortNumber,     // a number too short, among member numbers and separators
    NotInColumn,     // a line whose member column holds no member number
    ExcelShortForm,  // a number Excel shows shortened ("1.43792E+08")
    TwoNumbers,      // two member numbers or more among other words: which is the member?
    Unread,          // a number no reading of the paste explains
    OtherDomain,     // a mail address at another domain than the members'
    Alias,           // a mail address at the members' domain named by letters, not a number
    CutRow,          // the cell of digits the copy ends in, its row left out
};
inline constexpr std::size_t kNoteWhyCount = 10;

// How many lines of one kind a message quotes; it counts them all.
inline constexpr std::size_t kLinesShown = 5;

// The lines (or numbers) of one kind told to the user: how many, and the
// first few, as parts of the paste.
struct NoteGroup {
    std::size_t count = 0;
    std::array<std::string_view, kLinesShown> shown{};

    void Add(std::string_view text) {
        if (count < kLinesShown) shown[count] = text;
        ++count;
    }
    std::size_t ShownCount() const { return count < kLinesShown ? count : kLinesShown; }
};

struct Notes {
    std::array<NoteGroup, kNoteWhyCount> groups{};
    // The heading's name of the member column, for NotInColumn.
    std::string_view column;

    NoteGroup& Of(NoteWhy why) { return groups[static_cast<std::size_t>(why)]; }
    const NoteGroup& Of(NoteWhy why) const { return groups[static_cast<std::size_t>(why)]; }
    void Add(NoteWhy why, std::string_view text) { Of(why).Add(text); }
};

#endif
