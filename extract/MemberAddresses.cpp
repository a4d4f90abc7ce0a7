#include "extract/MemberAddresses.h"

#include <algorithm>
#include <array>
#include <deque>
#include <memory>
#include <string>

#include "extract/Decision.h"
#include "extract/NumberSet.h"
#include "extract/Paste.h"
#include "extract/PageWords.h"
#include "extract/PasteWords.h"
#include "extract/PlatformRobots.h"
#include "extract/UserTexts.h"

namespace {

// The run's digits as ASCII.
std::string AsciiDigits(std::string_view run) {
    std::string digits;
    for (std::size_t at = 0, width = 1; at < run.size(); at += width) digits += DigitAt(run, at, width);
    return digits;
}

std::vector<uint32_t> NumberLines(const Paste& paste) {
    std::vector<uint32_t> lines;
    for (const NumberRun& run : paste.Runs()) {
        if (lines.empty() || lines.back() != run.line) lines.push_back(run.line);
    }
    return lines;
}

// The lines of `claim` that hold a number run, as the user is to be shown them.
NoteGroup NumberLinesOf(const Paste& paste, const LineClaim& claim) {
    NoteGroup group;
    for (const LineSpan& span : claim.Spans()) {
        for (uint32_t line = span.begin; line < span.end; ++line) {
            if (paste.HoldsRun(line)) group.Add(TrimBlanksOf(paste.LineText(line)));
        }
    }
    return group;
}

}  // namespace

Text AddressLines(const std::vector<std::string_view>& numbers) {
    std::string lines;
    lines.reserve(numbers.size() * (12 + sizeof kAddressSuffix));
    for (const std::string_view number : numbers) lines.append(number).append(kAddressSuffix.data());
    return Text::Adopt(std::move(lines));
}

Outcome ReadPaste(TextRef pasteText, const PatternMatcher& matcher) {
    const Paste paste(pasteText.View());
    const PasteWords words = FindPasteWords(paste);
    const PageWords page = ReadPageWords(paste, words);
    const std::vector<uint32_t> indexRuns = RunningIndexRuns(paste);
    const PasteFacts facts{paste, words, page, indexRuns};

    std::array<std::unique_ptr<KindReading>, kKindCount> readings;
    std::array<Claim, kKindCount> claims;
    for (std::size_t i = 0; i < kKindCount; ++i) {
        readings[i] = kKinds[i].start(facts, matcher);
        claims[i] = readings[i]->ClaimLines();
    }
    const Decision decision = Decide(claims, NumberLines(paste), paste.LineCount());

    Outcome outcome;
    outcome.account.reserve(paste.Runs().size());
    for (const NumberRun& run : paste.Runs()) outcome.account.push_back({run.start, run.size, Fate::Named});
    Notes notes;
    ReadingOut out{outcome.account, notes, outcome.named, std::nullopt, 0, 0, nullptr};
    for (std::size_t i = 0; i < kKindCount; ++i) {
        if (decision.owned[i].Empty()) continue;
        if (!readings[i]->Read(decision.owned[i], out)) {
            Outcome failed;
            failed.message = Message{kRegexFailedMessage, true};
            failed.account = std::move(outcome.account);
            return failed;
        }
    }
    // The number lines nobody explains are named: two numbers among words
    // (which is the member?), or a number no reading makes sense of.
    for (const LineSpan& span : decision.named.Spans()) {
        for (uint32_t line = span.begin; line < span.end; ++line) {
            const std::string_view quote = TrimBlanksOf(paste.LineText(line));
            const std::size_t first = paste.FirstRunOn(line), runs = paste.RunsOn(line).size();
            for (std::size_t i = first; i < first + runs; ++i) out.Name(i, quote);
            notes.Add(runs >= 2 ? NoteWhy::TwoNumbers : NoteWhy::Unread, quote);
        }
    }
    std::sort(outcome.named.begin(), outcome.named.end(), [](const NamedRun& a, const NamedRun& b) { return a.run < b.run; });
    const std::optional<std::size_t> primary = decision.primary;
    const std::string_view primaryName = primary ? kKinds[*primary].name : std::string_view();
    std::vector<PartNote> parts;
    for (std::size_t i = 0; i < kKindCount; ++i) {
        if (i == primary || decision.owned[i].Empty()) continue;
        NoteGroup lines = NumberLinesOf(paste, decision.owned[i]);
        if (lines.count > 0) parts.push_back({kKinds[i].name, lines});
    }

    // Each member once, robots none; on the page the tool was designed for,
    // every number as it stands.
    outcome.kind = primary ? kKinds[*primary].kind : PasteKind::Nothing;
    const bool asItStands = outcome.kind == PasteKind::OlderPage;
    NumberSet seen(paste.Runs().size());
    std::deque<std::string> folded;  // full-width members' digits as ASCII
    std::vector<std::string_view> addresses;
    for (std::size_t i = 0; i < paste.Runs().size(); ++i) {
        AccountEntry& entry = outcome.account[i];
        if (entry.fate != Fate::Member) continue;
        const NumberRun& run = paste.Runs()[i];
        const std::string_view digits = run.ascii ? paste.TextOf(run) : std::string_view(folded.emplace_back(AsciiDigits(paste.TextOf(run))));
        if (!asItStands) {
            if (!seen.Insert(digits)) {
                entry.fate = Fate::Repeat;
                continue;
            }
            if (IsPlatformRobot(digits)) {
                entry.fate = Fate::Robot;
                continue;
            }
        }
        addresses.push_back(digits);
    }
    outcome.lines = AddressLines(addresses);
    outcome.lineCount = static_cast<int32_t>(addresses.size());

    if (addresses.empty()) {
        if (out.withoutRows && outcome.kind == PasteKind::MemberTable && !AnythingToTell(notes, parts)) {
            outcome.message = Message{out.withoutRows, false};
        } else {
            outcome.message = Message{NothingReadMessage(notes, parts, primaryName), true};
        }
        return outcome;
    }
    const NoteGroup& cut = notes.Of(NoteWhy::CutRow);
    const std::optional<std::string_view> cutRow = cut.count > 0 ? std::optional(cut.shown[0]) : std::nullopt;
    // Fewer members than the page lists: the rest had not loaded when the
    // page was copied. Only the user can say whether to go on without them.
    if (outcome.kind == PasteKind::MemberTable && out.listed && out.members < *out.listed) {
        outcome.question = Question{MissingMembersQuestion(*out.listed, out.members, out.robots, outcome.lineCount, cutRow),
                                    *out.listed, out.members, outcome.lineCount};
    }
    // What the message after the lines tells: what the question has not.
    outcome.told = Told{notes, parts, primaryName};
    if (outcome.question && cutRow) outcome.told.notes.Of(NoteWhy::CutRow) = NoteGroup{};
    if (AnythingToTell(outcome.told.notes, parts)) {
        outcome.message = Message{AddedMessage(outcome.lineCount, 0, outcome.told.notes, parts, primaryName), false};
    }
    return outcome;
}

namespace {

// The members' numbers among the box's lines: each line that is an address
// at the members' domain, blanks aside, the domain in any case.
std::vector<std::string_view> NumbersHeldIn(std::string_view box) {
    const std::string_view domain = MemberMailDomain;
    std::vector<std::string_view> numbers;
    ForEachLine(box, [&](std::string_view line) {
        line = TrimBlanksOf(line);
        const std::size_t at = line.find('@');
        if (at == std::string_view::npos) return false;
        const std::string_view number = line.substr(0, at), after = line.substr(at + 1);
        const bool allDigits = std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
        const bool ours = after.size() == domain.size() && std::equal(after.begin(), after.end(), domain.begin(), [](char a, char b) {
                              return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
                          });
        if (IsMemberNumberLength(number) && allDigits && ours) numbers.push_back(number);
        return false;
    });
    return numbers;
}

}  // namespace

Outcome LeaveOutHeld(Outcome outcome, std::string_view outputBox) {
    if (outcome.kind == PasteKind::OlderPage || outcome.lineCount == 0) return outcome;
    const std::vector<std::string_view> numbers = NumbersHeldIn(outputBox);
    NumberSet held(numbers.size() + static_cast<std::size_t>(outcome.lineCount));
    for (const std::string_view number : numbers) held.Insert(number);
    std::string kept;
    int32_t keptCount = 0, heldCount = 0;
    const std::string_view lines = outcome.lines.View();
    for (std::size_t start = 0; start < lines.size();) {
        const std::size_t end = lines.find("\r\n", start) + 2;
        const std::string_view line = lines.substr(start, end - start);
        if (held.Insert(line.substr(0, line.find('@')))) {
            kept.append(line);
            ++keptCount;
        } else {
            ++heldCount;
        }
        start = end;
    }
    if (heldCount == 0) return outcome;
    outcome.lines = Text::Adopt(std::move(kept));
    outcome.lineCount = keptCount;
    outcome.message = Message{AddedMessage(keptCount, heldCount, outcome.told.notes, outcome.told.parts, outcome.told.kind), false};
    return outcome;
}
