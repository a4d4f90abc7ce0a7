#include "extract/OlderPage.h"

#include <optional>
#include <string>

#include "extract/MemberNumber.h"
#include "extract/PasteText.h"

namespace {

class OlderReading : public KindReading {
public:
    OlderReading(const PasteFacts& facts, const PatternMatcher& matcher)
        : f_(facts), paste_(facts.paste), matcher_(matcher) {}

    Claim ClaimLines() override {
        // A line with a member number in ASCII round brackets, unless a
        // member number stands out of brackets as a cell of its own (a
        // sheet's column of numbers beside nicknames that hold theirs; the
        // line's running index is none).
        Claim claim;
        const std::string_view text = paste_.Text();
        const auto bracketed = [&](const NumberRun& run) {
            return run.ascii && run.start > 0 && text[run.start - 1] == '(' && run.start + run.size < text.size() &&
                   text[run.start + run.size] == ')';
        };
        const std::vector<NumberRun>& runs = paste_.Runs();
        for (std::size_t i = 0; i < runs.size();) {
            const uint32_t line = runs[i].line;
            bool any = false, cell = false;
            for (; i < runs.size() && runs[i].line == line; ++i) {
                if (bracketed(runs[i])) {
                    any = true;
                } else if (!f_.IsIndexRun(i)) {
                    cell = cell || IsCellOfItsOwn(line, runs[i]);
                }
            }
            if (any && !cell) claim.lines.Add(line);
        }
        return claim;
    }

    bool Read(const LineClaim& owned, ReadingOut& out) override {
        if (owned.Empty()) return true;
        const std::span<const LineSpan> spans = owned.Spans();
        const PasteLine& first = paste_.Lines()[spans.front().begin];
        const PasteLine& last = paste_.Lines()[spans.back().end - 1];
        // One run of the engine over the lines from the first to the last
        // handed over; a match on a line between them that is not is left.
        const std::string_view subject = paste_.Text().substr(first.start, last.start + last.size - first.start);
        const std::optional<std::vector<std::string>> matches = matcher_(kMemberNumberPattern, TextRef(subject));
        if (!matches) return false;
        for (const LineSpan& span : spans) {
            for (std::size_t i = paste_.FirstRunOn(span.begin); i < paste_.Runs().size() && paste_.Runs()[i].line < span.end; ++i) {
                out.account[i].fate = Fate::OtherColumn;  // beside the bracketed members: no member on this page
            }
        }
        // Each match is the first place at or after the one before where its
        // text stands: a bracket, digits and a bracket match wherever they stand.
        std::size_t from = 0;
        std::size_t run = paste_.FirstRunOn(spans.front().begin);
        for (const std::string& match : *matches) {
            if (match.size() < 2) continue;
            std::size_t at = FindEitherByte(subject, from, '(', '(');
            while (at < subject.size() && subject.substr(at, match.size()) != match) at = FindEitherByte(subject, at + 1, '(', '(');
            if (at >= subject.size()) break;  // no more in the paste: nothing to read
            from = at + match.size();
            if (!IsMemberNumberLength(std::string_view(match).substr(1, match.size() - 2))) continue;
            const std::size_t digits = first.start + at + 1;  // in the paste
            while (run < paste_.Runs().size() && paste_.Runs()[run].start < digits) ++run;
            if (run < paste_.Runs().size() && paste_.Runs()[run].start == digits && owned.Holds(paste_.Runs()[run].line)) {
                out.account[run].fate = Fate::Member;
            }
        }
        return true;
    }

private:
    // Whether the run fills a cell: nothing but blanks between it and the
    // line's ends, tabs or commas.
    bool IsCellOfItsOwn(uint32_t line, const NumberRun& run) const {
        const std::string_view text = paste_.LineText(line);
        const std::size_t start = run.start - paste_.Lines()[line].start, end = start + run.size;
        std::size_t before = start;
        while (before > 0 && text[before - 1] == ' ') --before;
        std::size_t after = end;
        while (after < text.size() && text[after] == ' ') ++after;
        const bool opens = before == 0 || text[before - 1] == '\t' || text[before - 1] == ',' ||
                           (before >= 2 && text.substr(before - 2, 2) == "，");
        const bool closes = after == text.size() || text[after] == '\t' || text[after] == ',' || text.substr(after, 2) == "，";
        return opens && closes;
    }

    const PasteFacts& f_;
    const Paste& paste_;
    const PatternMatcher& matcher_;
};

}  // namespace

std::unique_ptr<KindReading> StartOlderPage(const PasteFacts& facts, const PatternMatcher& matcher) {
    return std::make_unique<OlderReading>(facts, matcher);
}
