#include "extract/MemberAddresses.h"

#include <bit>
#include <functional>
#include <string>

#include "extract/Paste.h"
#include "extract/PlatformRobots.h"
#include "extract/UserTexts.h"

namespace {

// The numbers seen so far, in an open table of at least twice as many slots
// as numbers, each slot a number's place in the list (plus one; 0 is empty):
// one small allocation, however many members a page has.
class SeenNumbers {
public:
    explicit SeenNumbers(const std::vector<std::string_view>& numbers)
        : numbers_(numbers), slots_(std::bit_ceil(numbers.size() * 2 + 1)) {}

    // False when number `i`'s digits were seen before.
    bool Insert(std::size_t i) {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = std::hash<std::string_view>{}(numbers_[i]) & mask;; at = (at + 1) & mask) {
            if (slots_[at] == 0) {
                slots_[at] = static_cast<uint32_t>(i + 1);
                return true;
            }
            if (numbers_[slots_[at] - 1] == numbers_[i]) return false;
        }
    }

private:
    const std::vector<std::string_view>& numbers_;
    std::vector<uint32_t> slots_;
};

std::optional<Evidence> GatherEvidence(const Paste& paste, const PatternMatcher& matcher) {
    Evidence evidence;
    const PasteWords words = FindPasteWords(paste);
    evidence.words = ReadPageWords(paste, words);
    evidence.rows = ReadMemberRows(paste, evidence.words.tableHeadings);
    evidence.labels = ReadManagementLabels(paste, words);
    evidence.list = ReadNumberList(paste);
    std::optional<BracketReading> brackets = ReadBracketedNumbers(paste, matcher);
    if (!brackets) return std::nullopt;
    evidence.brackets = std::move(*brackets);
    return evidence;
}

Outcome Nothing(PasteKind kind, const std::vector<std::string>& refusedLines = {}) {
    Outcome outcome;
    outcome.kind = kind;
    outcome.message = Message{NothingReadMessage(refusedLines), true};
    return outcome;
}

Outcome Notice(PasteKind kind, TextRef text) {
    Outcome outcome;
    outcome.kind = kind;
    outcome.message = Message{Text(text.View()), false};
    return outcome;
}

// The members' lines; nothing read when every member is a robot.
Outcome Lines(PasteKind kind, const MemberList& members) {
    if (members.addresses.empty()) return Nothing(kind);
    Outcome outcome;
    outcome.kind = kind;
    outcome.lines = AddressLines(members);
    outcome.lineCount = static_cast<int32_t>(members.addresses.size());
    return outcome;
}

Outcome MemberTableOutcome(const Evidence& e) {
    const std::optional<PageResult>& result = e.words.result;
    if (e.rows.numbers.empty()) {
        // The page without its list: a search or filter that found nobody,
        // or a list that had not shown yet.
        if (result && result->count.value_or(0) == 0) {
            return Notice(PasteKind::MemberTable,
                          result->of == ResultOf::Search ? kSearchFoundNobodyMessage : kFilterFoundNobodyMessage);
        }
        return Notice(PasteKind::MemberTable, kNoMemberListMessage);
    }
    const MemberList members = MembersOf(PasteKind::MemberTable, e.rows.numbers);
    // A result lists its own count, never the group's.
    const std::optional<int32_t> listed = result ? result->count : e.words.groupCount;
    Outcome outcome = Lines(PasteKind::MemberTable, members);
    const auto addresses = static_cast<int32_t>(members.addresses.size());
    // Fewer members than the page lists: the rest had not loaded when the
    // page was copied. Only the user can say whether to go on without them.
    if (listed && members.members < *listed) {
        outcome.question = Question{MissingMembersQuestion(*listed, members.members, addresses, e.rows.cutLastRow),
                                    *listed, members.members, addresses};
    } else if (e.rows.cutLastRow && outcome.lineCount > 0) {
        outcome.message = Message{LeftOutMessage(outcome.lineCount, {}, {}, e.rows.cutLastRow), false};
    }
    return outcome;
}

Outcome NumberListOutcome(const Evidence& e) {
    std::vector<std::string_view> numbers(e.list.numbers.begin(), e.list.numbers.end());
    Outcome outcome = Lines(PasteKind::NumberList, MembersOf(PasteKind::NumberList, numbers));
    if (outcome.lineCount > 0 && !e.list.leftOut.empty()) {
        outcome.message = Message{LeftOutMessage(outcome.lineCount, e.list.leftOut, e.list.column, std::nullopt), false};
    }
    return outcome;
}

}  // namespace

Text AddressLines(const MemberList& members) {
    std::string lines;
    lines.reserve(members.addresses.size() * (12 + sizeof kAddressSuffix));
    for (const std::string_view number : members.addresses) lines.append(number).append(kAddressSuffix.data());
    return Text::Adopt(std::move(lines));
}

MemberList MembersOf(PasteKind kind, const std::vector<std::string_view>& numbers) {
    MemberList members;
    members.addresses.reserve(numbers.size());
    if (kind == PasteKind::OlderPage) {
        members.addresses = numbers;
        members.members = static_cast<int32_t>(numbers.size());
        return members;
    }
    SeenNumbers seen(numbers);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (!seen.Insert(i)) continue;
        ++members.members;
        if (!IsPlatformRobot(numbers[i])) members.addresses.push_back(numbers[i]);
    }
    return members;
}

Outcome ReadPaste(TextRef pasteText, const PatternMatcher& matcher) {
    const Paste paste(pasteText.View());
    const std::optional<Evidence> evidence = GatherEvidence(paste, matcher);
    if (!evidence) {
        Outcome failed;
        failed.message = Message{kRegexFailedMessage, true};
        return failed;
    }
    const Evidence& e = *evidence;
    switch (DecideKind(e)) {
    case PasteKind::MemberTable:
        return MemberTableOutcome(e);
    case PasteKind::ManagementPage:
        return Lines(PasteKind::ManagementPage, MembersOf(PasteKind::ManagementPage, e.labels.numbers));
    case PasteKind::NumberList:
        return NumberListOutcome(e);
    case PasteKind::OlderPage:
        return Lines(PasteKind::OlderPage, MembersOf(PasteKind::OlderPage, e.brackets.numbers));
    case PasteKind::Nothing:
        break;
    }
    // The lines with two numbers are named where they alone kept the paste
    // from being a list: no line of words alone stands below its first.
    const bool refusedAlone = !e.list.refused.empty() && !e.list.wordsBelow;
    return Nothing(PasteKind::Nothing, refusedAlone ? e.list.refused : std::vector<std::string>{});
}
