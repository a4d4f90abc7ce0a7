#include "extract/ChatCopy.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "extract/MemberAddresses.h"
#include "extract/MemberNumber.h"
#include "extract/PasteText.h"
#include "text/Text.h"

namespace {

// The account the chat's system messages ("系统消息") come from.
constexpr std::string_view kSystemAccount = "10000";

// The words an export's header lines start with, and its rules of "=".
constexpr std::string_view kHeaderWords[] = {"消息记录", "消息分组", "消息对象"};

constexpr std::size_t kNo = std::string_view::npos;

std::size_t DigitsFrom(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && IsAsciiDigit(text[end])) ++end;
    return end - at;
}

std::size_t DigitsBefore(std::string_view text, std::size_t end) {
    std::size_t at = end;
    while (at > 0 && IsAsciiDigit(text[at - 1])) --at;
    return end - at;
}

// "8:00:00" or "08:00:00" starting at `at`: where it ends, else npos.
std::size_t TimeAt(std::string_view text, std::size_t at) {
    const std::size_t hours = DigitsFrom(text, at);
    if (hours < 1 || hours > 2) return kNo;
    at += hours;
    for (int part = 0; part < 2; ++part) {
        if (at >= text.size() || text[at] != ':' || DigitsFrom(text, at + 1) != 2) return kNo;
        at += 3;
    }
    return at;
}

// The same ending at `end`: where it starts, else npos.
std::size_t TimeEndingAt(std::string_view text, std::size_t end) {
    std::size_t at = end;
    for (int part = 0; part < 2; ++part) {
        if (DigitsBefore(text, at) != 2 || at < 3 || text[at - 3] != ':') return kNo;
        at -= 3;
    }
    const std::size_t hours = DigitsBefore(text, at);
    if (hours < 1 || hours > 2) return kNo;
    return at - hours;
}

// "2026-12-01" or "2026/12/1" starting at `at`: where it ends, else npos.
std::size_t DateAt(std::string_view text, std::size_t at) {
    if (DigitsFrom(text, at) != 4) return kNo;
    at += 4;
    for (int part = 0; part < 2; ++part) {
        if (at >= text.size() || (text[at] != '-' && text[at] != '/')) return kNo;
        const std::size_t digits = DigitsFrom(text, at + 1);
        if (digits < 1 || digits > 2) return kNo;
        at += 1 + digits;
    }
    return at;
}

// The same ending at `end`: where it starts, else npos.
std::size_t DateEndingAt(std::string_view text, std::size_t end) {
    std::size_t at = end;
    for (int part = 0; part < 2; ++part) {
        const std::size_t digits = DigitsBefore(text, at);
        if (digits < 1 || digits > 2 || at - digits < 1) return kNo;
        at -= digits;
        if (text[at - 1] != '-' && text[at - 1] != '/') return kNo;
        --at;
    }
    if (DigitsBefore(text, at) != 4) return kNo;
    return at - 4;
}

std::size_t BlanksBefore(std::string_view text, std::size_t end) {
    std::size_t at = end;
    while (at > 0 && (text[at - 1] == ' ' || text[at - 1] == '\t')) --at;
    return at;
}

// A message's sender: the bytes of its number or address (within the
// brackets), and where its name starts.
struct Sender {
    std::size_t open = 0;   // its bracket, "(" or "<"
    std::size_t start = 0, end = 0;
    bool address = false;
};

// The sender that ends at `end` of the line: "name(123456789)", with ASCII or
// full-width brackets, or "name<address>".
std::optional<Sender> SenderEndingAt(std::string_view text, std::size_t end) {
    if (end == 0) return std::nullopt;
    if (text[end - 1] == '>') {
        const std::size_t open = text.rfind('<', end - 1);
        if (open == kNo) return std::nullopt;
        const std::string_view inside = text.substr(open + 1, end - 2 - open);
        if (inside.find('@') == kNo || inside.find_first_of(" <") != kNo) return std::nullopt;
        return Sender{open, open + 1, end - 1, true};
    }
    std::size_t close = kNo;
    if (text[end - 1] == ')') {
        close = end - 1;
    } else if (end >= 2 && text.substr(end - 2, 2) == "）") {
        close = end - 2;
    }
    if (close == kNo) return std::nullopt;
    const std::size_t digits = DigitsBefore(text, close);
    if (!IsMemberNumberLength(text.substr(close - digits, digits))) return std::nullopt;
    const std::size_t start = close - digits;
    if (start >= 1 && text[start - 1] == '(') return Sender{start - 1, start, close, false};
    if (start >= 2 && text.substr(start - 2, 2) == "（") return Sender{start - 2, start, close, false};
    return std::nullopt;
}

// The sender of a message's first line, in the export's layout (the date,
// the time, the sender) or the window's (the sender, a date perhaps, the
// time). Positions within the line.
std::optional<Sender> SenderOf(std::string_view line) {
    const std::string_view trimmed = TrimBlanksOf(line);
    if (trimmed.size() < 12) return std::nullopt;
    const std::size_t offset = static_cast<std::size_t>(trimmed.data() - line.data());
    const auto shifted = [&](std::optional<Sender> sender) {
        if (sender) {
            sender->open += offset;
            sender->start += offset;
            sender->end += offset;
        }
        return sender;
    };
    // The export: "2026-12-01 08:07:13 name(number)".
    if (const std::size_t date = DateAt(trimmed, 0); date != kNo && date < trimmed.size() && trimmed[date] == ' ') {
        const std::size_t time = TimeAt(trimmed, SkipBlanks(trimmed, date));
        if (time != kNo && time < trimmed.size() && trimmed[time] == ' ') {
            std::optional<Sender> sender = SenderEndingAt(trimmed, trimmed.size());
            if (sender && sender->open > time) return shifted(sender);
        }
    }
    // The window: "name(number) 08:00:00" or "name(number) 2026/12/1 8:00:00".
    std::size_t at = TimeEndingAt(trimmed, trimmed.size());
    if (at == kNo || at == 0 || (trimmed[at - 1] != ' ' && trimmed[at - 1] != '\t')) return std::nullopt;
    at = BlanksBefore(trimmed, at);
    if (const std::size_t date = DateEndingAt(trimmed, at); date != kNo && date > 0 && trimmed[date - 1] == ' ') {
        at = BlanksBefore(trimmed, date);
    }
    return shifted(SenderEndingAt(trimmed, at));
}

bool IsHeaderLine(std::string_view line) {
    const std::string_view trimmed = TrimBlanksOf(line);
    if (!trimmed.empty() && std::all_of(trimmed.begin(), trimmed.end(), [](char c) { return c == '='; })) return true;
    return std::any_of(std::begin(kHeaderWords), std::end(kHeaderWords),
                       [&](std::string_view word) { return trimmed.substr(0, word.size()) == word; });
}

class ChatReading : public KindReading {
public:
    explicit ChatReading(const PasteFacts& facts) : paste_(facts.paste) {}

    Claim ClaimLines() override {
        Claim claim;
        claim.strength = Strength::Weak;
        // A sender's line holds a time: a colon, and a number run in its brackets.
        for (uint32_t line = 0; line < paste_.LineCount(); ++line) {
            const std::string_view text = paste_.LineText(line);
            if (text.find(':') == kNo || (!paste_.HoldsRun(line) && text.find('@') == kNo)) continue;
            if (std::optional<Sender> sender = SenderOf(text)) senders_.push_back({line, *sender});
        }
        if (senders_.empty()) return claim;
        const uint32_t first = senders_.front().line;
        for (uint32_t line = 0; line < first; ++line) {
            if (IsHeaderLine(paste_.LineText(line))) {
                claim.lines.Add(line);
                header_.Add(line);
            }
        }
        claim.lines.Add(first, paste_.LineCount());
        claim.strength = Strength::Strong;
        return claim;
    }

    bool Read(const LineClaim& owned, ReadingOut& out) override {
        const std::string_view text = paste_.Text();
        auto sender = senders_.begin();
        for (const LineSpan& span : owned.Spans()) {
            for (std::size_t i = paste_.FirstRunOn(span.begin); i < paste_.Runs().size() && paste_.Runs()[i].line < span.end; ++i) {
                const NumberRun& run = paste_.Runs()[i];
                while (sender != senders_.end() && sender->line < run.line) ++sender;
                Fate fate = header_.Holds(run.line) ? Fate::PageOwn : Fate::ChatText;
                if (sender != senders_.end() && sender->line == run.line) {
                    const uint32_t lineStart = paste_.Lines()[run.line].start;
                    const std::size_t at = run.start - lineStart;
                    const std::string_view who =
                        text.substr(lineStart + sender->sender.start, sender->sender.end - sender->sender.start);
                    if (at < sender->sender.open) {
                        fate = Fate::Nickname;
                    } else if (at >= sender->sender.start && at < sender->sender.end) {
                        fate = SenderFate(who, paste_.TextOf(run), sender->sender.address);
                    }
                    if (fate == Fate::Named) {
                        out.Name(i, who);
                        continue;
                    }
                }
                out.account[i].fate = fate;
            }
        }
        // The senders known by an address that names no member number.
        for (const Line& line : senders_) {
            if (!line.sender.address || !owned.Holds(line.line)) continue;
            const uint32_t lineStart = paste_.Lines()[line.line].start;
            const std::string_view address = text.substr(lineStart + line.sender.start, line.sender.end - line.sender.start);
            const std::size_t at = address.find('@');
            const std::string_view name = address.substr(0, at), domain = address.substr(at + 1);
            const bool digits = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return IsAsciiDigit(c); });
            if (!SameDomain(domain)) {
                out.notes.Add(NoteWhy::OtherDomain, address);
            } else if (!digits) {
                out.notes.Add(NoteWhy::Alias, address);
            }
        }
        return true;
    }

private:
    static bool SameDomain(std::string_view domain) {
        const std::string_view ours = MemberMailDomain;
        return domain.size() == ours.size() && std::equal(domain.begin(), domain.end(), ours.begin(), [](char a, char b) {
                   const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
                   return lower(a) == lower(b);
               });
    }

    // The fate of a run inside a sender's brackets.
    static Fate SenderFate(std::string_view sender, std::string_view run, bool address) {
        if (address) {
            const std::size_t at = sender.find('@');
            const bool number = sender.substr(0, at) == run;
            if (!SameDomain(sender.substr(at + 1)) || !number) return Fate::Named;
        }
        return run == kSystemAccount ? Fate::Robot : Fate::Member;
    }

    struct Line {
        uint32_t line;
        Sender sender;
    };
    const Paste& paste_;
    std::vector<Line> senders_;
    LineClaim header_;
};

}  // namespace

std::unique_ptr<KindReading> StartChatCopy(const PasteFacts& facts, const PatternMatcher&) {
    return std::make_unique<ChatReading>(facts);
}
