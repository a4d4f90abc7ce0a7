#include "extract/NumberList.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include "extract/MemberAddresses.h"
#include "extract/MemberNumber.h"
#include "extract/PasteText.h"
#include "text/Text.h"

namespace {

constexpr uint32_t kNowhere = 0xFFFFFFFFu;

// How many rows under a heading show whether it names a member column.
constexpr std::size_t kSampledRows = 256;

// What separates the numbers of a line that holds numbers alone. Only
// characters starting with A1 or A3 among the wide ones (most of a page's
// characters) need comparing.
bool IsSeparator(std::string_view character) {
    static constexpr std::string_view kSeparators[] = {" ", "\t", "\r", "\n", ",", ";", "，", "；", "、", kIdeographicSpace};
    const auto lead = static_cast<unsigned char>(character[0]);
    if (lead >= 0x80 && lead != 0xA1 && lead != 0xA3) return false;
    return std::find(std::begin(kSeparators), std::end(kSeparators), character) != std::end(kSeparators);
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsLocalPartChar(char c) {
    return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '.' || c == '_' || c == '%' || c == '+' || c == '-';
}
bool IsDomainChar(char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '.' || c == '-'; }

bool SameLetters(std::string_view a, std::string_view b) {
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return upper(x) == upper(y); });
}

// A run of digits, ASCII or full-width, of any length: bytes [start, end)
// of the paste.
struct Digits {
    uint32_t start = 0, end = 0, count = 0;
};

enum class TokenKind : uint8_t {
    MemberMail,   // digits at the members' domain: the member
    ShortMail,    // too few digits at the members' domain
    Alias,        // letters at the members' domain
    OtherDomain,  // an address at any other domain
    Excel,        // a figure Excel shows shortened, "1.43792E+08"
};
struct Token {
    uint32_t start = 0, end = 0;
    TokenKind kind = TokenKind::OtherDomain;
};

// A stretch of the paste (a line, or a cell of it) read as a list's line:
// its runs of digits, its mail addresses and Excel figures, and whether
// anything but separators stands beside them. Its buffers are kept from
// stretch to stretch.
struct Scan {
    std::vector<Digits> runs;
    std::vector<Token> tokens;
    bool separatorsAlone = true;  // outside the tokens, nothing but digits and separators

    void Read(std::string_view text, uint32_t begin, uint32_t end) {
        runs.clear();
        tokens.clear();
        ats_.clear();
        bool others = false;  // anything but digits and separators
        Digits run;
        uint32_t localStart = kNowhere;  // where the ASCII characters before an "@" start
        for (uint32_t at = begin; at < end;) {
            const auto c = static_cast<unsigned char>(text[at]);
            const uint32_t width = c >= 0x80 && at + 1 < end ? 2 : 1;
            const bool digit = (c >= '0' && c <= '9') ||
                               (width == 2 && c == 0xA3 && static_cast<unsigned char>(text[at + 1]) >= 0xB0 &&
                                static_cast<unsigned char>(text[at + 1]) <= 0xB9);
            if (digit) {
                if (run.count++ == 0) run.start = at;
                run.end = at + width;
            } else {
                if (run.count > 0) runs.push_back(run);
                run.count = 0;
                if (!IsSeparator(text.substr(at, width))) others = true;
            }
            if (c < 0x80 && IsLocalPartChar(static_cast<char>(c))) {
                if (localStart == kNowhere) localStart = at;
            } else if (c == '@') {
                if (localStart != kNowhere) ats_.push_back({localStart, at});
                localStart = kNowhere;
            } else {
                localStart = kNowhere;
            }
            at += width;
        }
        if (run.count > 0) runs.push_back(run);
        FindAddresses(text, end);
        FindExcelFigures(text, end);
        std::sort(tokens.begin(), tokens.end(), [](const Token& a, const Token& b) { return a.start < b.start; });
        // An Excel figure inside an address is the address's: tokens never overlap.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            if (kept > 0 && tokens[i].start < tokens[kept - 1].end) continue;
            tokens[kept++] = tokens[i];
        }
        tokens.resize(kept);
        memberMail = std::any_of(tokens.begin(), tokens.end(), [](const Token& t) { return t.kind == TokenKind::MemberMail; });
        separatorsAlone = !others || (!tokens.empty() && OnlySeparatorsBesideTokens(text, begin, end));
    }

    bool memberMail = false;  // a token is an address at the members' domain with a member number

    // The token that holds byte `at`, if any (tokens are in order, apart).
    const Token* TokenAt(uint32_t at) const {
        const auto after = std::upper_bound(tokens.begin(), tokens.end(), at, [](uint32_t a, const Token& t) { return a < t.start; });
        if (after == tokens.begin()) return nullptr;
        const Token& token = *(after - 1);
        return at < token.end ? &token : nullptr;
    }

private:
    void FindAddresses(std::string_view text, uint32_t end) {
        for (const auto& [local, at] : ats_) {
            uint32_t domainEnd = at + 1;
            while (domainEnd < end && IsDomainChar(text[domainEnd])) ++domainEnd;
            while (domainEnd > at + 1 && (text[domainEnd - 1] == '.' || text[domainEnd - 1] == '-')) --domainEnd;
            const std::string_view domain = text.substr(at + 1, domainEnd - at - 1);
            if (domain.find('.') == std::string_view::npos || !IsAsciiLetter(domain.back())) continue;
            const std::string_view name = text.substr(local, at - local);
            Token token{local, domainEnd, TokenKind::OtherDomain};
            if (SameLetters(domain, MemberMailDomain)) {
                const bool digits = std::all_of(name.begin(), name.end(), [](char c) { return IsAsciiDigit(c); });
                token.kind = !digits ? TokenKind::Alias : IsMemberNumberLength(name) ? TokenKind::MemberMail : TokenKind::ShortMail;
            }
            tokens.push_back(token);
        }
    }

    // "1.43792E+08": one or two digits, a point, digits, E, a sign or none, digits.
    void FindExcelFigures(std::string_view text, uint32_t end) {
        for (std::size_t i = 1; i < runs.size(); ++i) {
            const Digits& whole = runs[i - 1];
            const Digits& fraction = runs[i];
            if (whole.count > 2 || whole.end + 1 != fraction.start || text[whole.end] != '.') continue;
            uint32_t at = fraction.end;
            if (at >= end || (text[at] != 'E' && text[at] != 'e')) continue;
            ++at;
            if (at < end && (text[at] == '+' || text[at] == '-')) ++at;
            const uint32_t exponent = at;
            while (at < end && IsAsciiDigit(text[at])) ++at;
            if (at == exponent) continue;
            tokens.push_back({whole.start, at, TokenKind::Excel});
        }
    }

    bool OnlySeparatorsBesideTokens(std::string_view text, uint32_t begin, uint32_t end) const {
        auto token = tokens.begin();
        for (uint32_t at = begin; at < end;) {
            while (token != tokens.end() && token->end <= at) ++token;
            if (token != tokens.end() && token->start <= at) {
                at = token->end;
                continue;
            }
            const uint32_t width = static_cast<unsigned char>(text[at]) >= 0x80 && at + 1 < end ? 2 : 1;
            std::size_t digitWidth = 0;
            if (!DigitAt(text.substr(0, end), at, digitWidth) && !IsSeparator(text.substr(at, width))) return false;
            at += width;
        }
        return true;
    }

    struct At {
        uint32_t local, at;
    };
    std::vector<At> ats_;
};

// How the cells of a heading line and of the lines under it are split.
enum class Split { Tabs, Commas, Semicolons, Bars, Blanks };

bool HoldsWide(std::string_view text, std::string_view character) {
    bool found = false;
    ForEachOccurrence(text, character, [&](std::size_t) { return found = true; });
    return found;
}

Split SplitOf(std::string_view heading) {
    if (heading.find('\t') != std::string_view::npos) return Split::Tabs;
    if (heading.find(',') != std::string_view::npos || HoldsWide(heading, "，")) return Split::Commas;
    if (heading.find(';') != std::string_view::npos || HoldsWide(heading, "；")) return Split::Semicolons;
    if (heading.find('|') != std::string_view::npos || HoldsWide(heading, "｜")) return Split::Bars;
    return Split::Blanks;
}

// A field without its blanks and the double quotes a CSV file may put around it.
std::string_view Unquoted(std::string_view field) {
    field = TrimBlanksOf(field);
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"') field = TrimBlanksOf(field.substr(1, field.size() - 2));
    return field;
}

// Whether the character at `at` ends a field split so.
std::size_t SeparatorWidthAt(std::string_view text, std::size_t at, std::size_t width, Split split) {
    const std::string_view c = text.substr(at, width);
    switch (split) {
    case Split::Commas: return c == "," || c == "，" ? width : 0;
    case Split::Semicolons: return c == ";" || c == "；" ? width : 0;
    case Split::Bars: return c == "|" || c == "｜" ? width : 0;
    case Split::Tabs:
    case Split::Blanks: break;
    }
    return 0;
}

// The record's fields, split as `split` says; a separator inside double
// quotes belongs to its field.
void SplitFields(std::string_view record, Split split, std::vector<std::string_view>& fields) {
    fields.clear();
    switch (split) {
    case Split::Tabs:
        ForEachPart(record, '\t', [&](std::string_view part) {
            fields.push_back(Unquoted(part));
            return false;
        });
        return;
    case Split::Blanks:
        ForEachWord(record, [&](std::string_view word) { fields.push_back(Unquoted(word)); });
        return;
    case Split::Commas:
    case Split::Semicolons:
    case Split::Bars:
        break;
    }
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t at = 0, width = 1; at < record.size(); at += width) {
        width = CharWidthAt(record, at);
        if (record[at] == '"') quoted = !quoted;
        if (const std::size_t separator = quoted ? 0 : SeparatorWidthAt(record, at, width, split)) {
            fields.push_back(Unquoted(record.substr(start, at - start)));
            start = at + separator;
        }
    }
    fields.push_back(Unquoted(record.substr(start)));
}

// Whether a line leaves a double quote open: its record goes on below.
bool LeavesQuoteOpen(std::string_view text) {
    return std::count(text.begin(), text.end(), '"') % 2 == 1;
}

// The names a heading gives the column of the members' QQ numbers, in
// either width, in any case, with a colon after them or none.
bool NamesMemberColumn(std::string_view field) {
    std::string folded;  // full-width ASCII as ASCII
    for (std::size_t at = 0; at < field.size();) {
        const std::size_t width = CharWidthAt(field, at);
        const auto lead = static_cast<unsigned char>(field[at]);
        if (width == 2 && lead == 0xA3 && static_cast<unsigned char>(field[at + 1]) >= 0xA1) {
            folded += static_cast<char>(static_cast<unsigned char>(field[at + 1]) - 0x80);
        } else {
            folded.append(field.substr(at, width));
        }
        at += width;
    }
    std::string_view name = folded;
    if (!name.empty() && name.back() == ':') name.remove_suffix(1);
    static constexpr std::string_view kNames[] = {"QQ号", "QQ号码", "QQ", "账号", "成员QQ", "成员QQ号", "QQ账号", "成员账号"};
    return std::any_of(std::begin(kNames), std::end(kNames), [&](std::string_view known) { return SameLetters(known, name); });
}

// A heading that names the member column, and how its lines are split.
struct ColumnSpec {
    Split split = Split::Tabs;
    std::size_t column = 0;
    std::size_t fields = 0;  // how many the heading names
    std::string_view name;
    // Blank-split: the columns whose cells, on the lines that hold all of
    // them, are numbers alone. A line short of a cell keeps its numbers in
    // them, in order.
    std::vector<bool> numeric;
};

std::optional<ColumnSpec> ColumnOf(std::string_view heading) {
    ColumnSpec spec;
    spec.split = SplitOf(heading);
    std::vector<std::string_view> fields;
    SplitFields(heading, spec.split, fields);
    const auto named = std::find_if(fields.begin(), fields.end(), NamesMemberColumn);
    if (named == fields.end()) return std::nullopt;
    spec.column = static_cast<std::size_t>(named - fields.begin());
    spec.fields = fields.size();
    spec.name = *named;
    return spec;
}

// A field that is a number alone, digits of either width.
bool IsNumberAlone(std::string_view field) {
    if (field.empty()) return false;
    std::size_t digits = 0;
    for (std::size_t at = 0, width = 1; at < field.size(); at += width) {
        if (!DigitAt(field, at, width)) return false;
        ++digits;
    }
    return digits >= kMemberNumberMinDigits;
}

// Lines [heading + 1, end) read by the column the heading names.
struct Section {
    uint32_t heading = 0, end = 0;
    ColumnSpec spec;
};

class ListReading : public KindReading {
public:
    explicit ListReading(const PasteFacts& facts)
        : paste_(facts.paste), text_(facts.paste.Text()), indexRuns_(facts.paste.Runs().size()) {
        for (const uint32_t run : facts.indexRuns) {
            indexStarts_.push_back(paste_.Runs()[run].start);
            indexRuns_[run] = true;
        }
    }

    Claim ClaimLines() override {
        Claim claim;
        if (paste_.Runs().empty()) return claim;  // a list is its numbers
        FindSections();
        FindTitle();
        // Every line but those with two member numbers or more among other
        // words: a line without a number holds none to explain, one with a
        // single member number is a list's line whatever stands around it.
        uint32_t from = 0;
        const std::vector<NumberRun>& runs = paste_.Runs();
        for (std::size_t i = 0; i < runs.size();) {
            const uint32_t line = runs[i].line;
            std::size_t members = 0;
            for (; i < runs.size() && runs[i].line == line; ++i) members += !indexRuns_[i];
            if (members < 2 || SectionOf(line) || ReadPlainLine(line, nullptr)) continue;
            claim.lines.Add(from, line);
            from = line + 1;
        }
        claim.lines.Add(from, paste_.LineCount());
        claim.strength = sections_.empty() ? Strength::Plain : Strength::Strong;
        return claim;
    }

    bool Read(const LineClaim& owned, ReadingOut& out) override {
        for (const LineSpan& span : owned.Spans()) ReadLines(span.begin, span.end, out);
        return true;
    }

private:
    std::string_view LineText(uint32_t line) const { return paste_.LineText(line); }
    uint32_t LineStart(uint32_t line) const { return paste_.Lines()[line].start; }
    uint32_t LineEnd(uint32_t line) const { return paste_.Lines()[line].start + paste_.Lines()[line].size; }

    // A line that may be a heading: no member number, and a name of the
    // member column's first letters or 账号 in it.
    bool MayBeHeading(uint32_t line) const {
        const std::string_view text = LineText(line);
        if (text.size() > 400) return false;
        // "Q" or "q" of either width (the full-width ones start with A3), or
        // 账 (D5 CB) of 账号.
        for (const char c : text) {
            if (c == 'Q' || c == 'q' || c == '\xA3' || c == '\xD5') return true;
        }
        return false;
    }

    // The headings that name the member column, each over the lines down to
    // the next, kept where most of those lines hold their number there.
    void FindSections() {
        std::vector<std::pair<uint32_t, ColumnSpec>> headings;
        const std::vector<NumberRun>& runs = paste_.Runs();
        std::size_t run = 0;
        for (uint32_t line = 0; line < paste_.LineCount(); ++line) {
            while (run < runs.size() && runs[run].line < line) ++run;
            if ((run < runs.size() && runs[run].line == line) || !MayBeHeading(line)) continue;
            if (std::optional<ColumnSpec> spec = ColumnOf(LineText(line))) headings.emplace_back(line, std::move(*spec));
        }
        for (std::size_t i = 0; i < headings.size(); ++i) {
            Section section{headings[i].first, i + 1 < headings.size() ? headings[i + 1].first : paste_.LineCount(),
                            std::move(headings[i].second)};
            FindNumericColumns(section);
            // A column that holds a member number in fewer than one of five of
            // its first few hundred rows is no member column: the rest of the
            // section is not read for it.
            std::size_t numbers = 0, without = 0;
            ForEachRecord(section, section.heading + 1, section.end, [&](uint32_t first, uint32_t last) {
                if (numbers + without >= kSampledRows && without > 4 * numbers) return;
                const ColumnLine read = ReadColumnRecord(section, first, last);
                numbers += read.members > 0;
                without += read.told;
            });
            if (numbers > without) sections_.push_back(std::move(section));
        }
    }

    void FindNumericColumns(Section& section) {
        if (section.spec.split != Split::Blanks) return;
        std::vector<std::size_t> alone(section.spec.fields);
        std::size_t full = 0;
        const uint32_t end = static_cast<uint32_t>(std::min<std::size_t>(section.end, section.heading + 1 + kSampledRows));
        for (uint32_t line = section.heading + 1; line < end; ++line) {
            SplitFields(LineText(line), Split::Blanks, fields_);
            if (fields_.size() != section.spec.fields) continue;
            ++full;
            for (std::size_t i = 0; i < fields_.size(); ++i) alone[i] += IsNumberAlone(fields_[i]);
        }
        section.spec.numeric.resize(section.spec.fields);
        for (std::size_t i = 0; i < alone.size(); ++i) section.spec.numeric[i] = full > 0 && alone[i] * 2 > full;
    }

    // The section that holds the line (sections_ is in page order).
    const Section* SectionOf(uint32_t line) const {
        const auto after = std::upper_bound(sections_.begin(), sections_.end(), line,
                                            [](uint32_t at, const Section& section) { return at < section.heading; });
        if (after == sections_.begin()) return nullptr;
        const Section& section = *(after - 1);
        return line < section.end ? &section : nullptr;
    }

    // The first line with a number, when it is a title: its member numbers
    // in brackets among words ("读书会(123456789)"), over lines most of
    // which hold their numbers out of brackets.
    void FindTitle() {
        std::optional<uint32_t> first;
        std::size_t bracketed = 0, bare = 0;
        for (const NumberRun& run : paste_.Runs()) {
            if (SectionOf(run.line)) continue;
            if (!first) first = run.line;
            if (run.line == *first) continue;
            (InRoundBrackets(text_, run.start, run.start + run.size) ? bracketed : bare)++;
        }
        if (!first) return;
        bool allBracketed = true;
        for (const NumberRun& run : paste_.RunsOn(*first)) {
            allBracketed = allBracketed && InRoundBrackets(text_, run.start, run.start + run.size);
        }
        scan_.Read(text_, LineStart(*first), LineEnd(*first));
        if (allBracketed && !scan_.separatorsAlone && bracketed < bare) title_ = *first;
    }

    // Hands each record of the section within [begin, end) to `visit` as its
    // first and last line: a line, or lines a quoted CSV field runs over.
    template <class Visit>
    void ForEachRecord(const Section& section, uint32_t begin, uint32_t end, Visit&& visit) {
        const bool quotes = section.spec.split != Split::Tabs && section.spec.split != Split::Blanks;
        for (uint32_t line = begin; line < end; ++line) {
            uint32_t last = line;
            if (quotes && LeavesQuoteOpen(LineText(line))) {
                bool open = true;
                while (open && last + 1 < end) {
                    ++last;
                    open = !LeavesQuoteOpen(LineText(last));
                }
            }
            visit(line, last);
            line = last;
        }
    }

    struct ColumnLine {
        std::size_t members = 0;
        bool told = false;  // no member in the column: told
        bool claimed = false;
    };

    // A record under a heading: the member number in its column, the other
    // fields' numbers another column's.
    ColumnLine ReadColumnRecord(const Section& section, uint32_t first, uint32_t last, ReadingOut* out = nullptr) {
        ColumnLine read;
        const uint32_t begin = LineStart(first), end = LineEnd(last);
        const std::string_view record = text_.substr(begin, end - begin);
        if (IsBlankText(TextRef(record))) return read;
        SplitFields(record, section.spec.split, fields_);
        std::optional<std::size_t> field;
        if (section.spec.fields == 1) {
            field = std::nullopt;  // the heading names one column alone: the line is its cell
        } else if (fields_.size() >= section.spec.fields || section.spec.split != Split::Blanks) {
            if (section.spec.column < fields_.size()) field = section.spec.column;
        } else {
            field = AlignedField(section.spec);
        }
        const bool wholeLine = section.spec.fields == 1;
        uint32_t cellBegin = begin, cellEnd = end;
        if (!wholeLine) {
            if (field) {
                cellBegin = static_cast<uint32_t>(fields_[*field].data() - text_.data());
                cellEnd = cellBegin + static_cast<uint32_t>(fields_[*field].size());
            } else {
                cellBegin = cellEnd = kNowhere;
            }
        }
        // The numbers in the cell, read as a list's line.
        std::size_t members = 0;
        bool excel = false;
        if (cellBegin != kNowhere) {
            scan_.Read(text_, cellBegin, cellEnd);
            members = MembersOfScan(scan_);
            excel = std::any_of(scan_.tokens.begin(), scan_.tokens.end(), [](const Token& t) { return t.kind == TokenKind::Excel; });
        }
        read.members = members;
        read.claimed = true;
        // A line with nothing in the column is told where it is a row of the
        // sheet: as many cells as the heading, or a number elsewhere.
        const bool numberElsewhere = paste_.FirstRunOn(first) < paste_.FirstRunOn(last + 1);
        const bool row = fields_.size() >= section.spec.fields || wholeLine || numberElsewhere;
        read.told = members == 0 && !excel && row;
        read.claimed = members > 0 || excel || read.told || numberElsewhere;
        if (!out) return read;
        // Fates: the cell's members, the rest another column's.
        for (std::size_t i = paste_.FirstRunOn(first); i < paste_.Runs().size() && paste_.Runs()[i].line <= last; ++i) {
            const NumberRun& run = paste_.Runs()[i];
            const bool inCell = cellBegin != kNowhere && run.start >= cellBegin && run.start < cellEnd;
            SetFate(*out, i, inCell ? FateInScan(scan_, run) : Fate::OtherColumn, scan_, run);
        }
        if (cellBegin != kNowhere) NoteTokens(scan_, *out);
        if (read.told) {
            out->notes.Add(NoteWhy::NotInColumn, TrimBlanksOf(record));
            out->notes.column = section.spec.name;
        }
        if (excel) out->notes.Add(NoteWhy::ExcelShortForm, ExcelQuote(scan_));
        if (members > 0) NoteShortNumbers(scan_, *out);
        return read;
    }

    // A blank-split line short of a cell: its numbers alone fill the number
    // columns in order; the member column's is the one that falls on it.
    std::optional<std::size_t> AlignedField(const ColumnSpec& spec) const {
        std::vector<std::size_t> numberFields, numberColumns;
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            if (IsNumberAlone(fields_[i])) numberFields.push_back(i);
        }
        for (std::size_t i = 0; i < spec.numeric.size(); ++i) {
            if (spec.numeric[i]) numberColumns.push_back(i);
        }
        if (!spec.numeric.empty() && spec.numeric[spec.column] && numberFields.size() <= numberColumns.size()) {
            for (std::size_t k = 0; k < numberFields.size(); ++k) {
                if (numberColumns[k] == spec.column) return numberFields[k];
            }
            return std::nullopt;
        }
        if (spec.column < fields_.size()) return spec.column;
        return std::nullopt;
    }

    // How many member numbers a scanned stretch gives read as a list's line:
    // its addresses at the members' domain; else its one member number, or
    // its member numbers between separators alone. Zero where it holds two
    // or more among other words.
    std::size_t MembersOfScan(const Scan& scan) const {
        std::size_t mails = 0, bare = 0;
        for (const Token& token : scan.tokens) mails += token.kind == TokenKind::MemberMail;
        if (mails > 0) return mails;
        for (const Digits& run : scan.runs) bare += IsBareMemberRun(scan, run);
        if (bare == 1 || scan.separatorsAlone) return bare;
        return 0;
    }

    // A run of a member number's length, in no address or figure, and no
    // running index.
    bool IsBareMemberRun(const Scan& scan, const Digits& run) const {
        return run.count >= kMemberNumberMinDigits && !scan.TokenAt(run.start) && !IsIndexAt(run.start);
    }
    bool IsIndexAt(uint32_t start) const { return std::binary_search(indexStarts_.begin(), indexStarts_.end(), start); }

    // The fate of a member-length run on a stretch read as a list's line
    // (MembersOfScan gave it members).
    Fate FateInScan(const Scan& scan, const NumberRun& run) const {
        if (IsIndexAt(run.start)) return Fate::OtherColumn;
        if (const Token* token = scan.TokenAt(run.start)) {
            return token->kind == TokenKind::MemberMail ? Fate::Member : Fate::Named;
        }
        return scan.memberMail ? Fate::OtherColumn : Fate::Member;
    }

    // Sets a run's fate; a run named to the user gets the message's quote
    // for it: its address, or the line its Excel figure stands on.
    void SetFate(ReadingOut& out, std::size_t i, Fate fate, const Scan& scan, const NumberRun& run) const {
        if (fate != Fate::Named) {
            out.account[i].fate = fate;
            return;
        }
        const Token* token = scan.TokenAt(run.start);
        out.Name(i, token && token->kind != TokenKind::Excel ? text_.substr(token->start, token->end - token->start)
                                                             : TrimBlanksOf(paste_.LineText(run.line)));
    }

    // The line of the first Excel figure, as the message quotes it.
    std::string_view ExcelQuote(const Scan& scan) const {
        for (const Token& token : scan.tokens) {
            if (token.kind == TokenKind::Excel) return TrimBlanksOf(paste_.LineText(paste_.LineAt(token.start)));
        }
        return {};
    }

    void NoteTokens(const Scan& scan, ReadingOut& out) const {
        for (const Token& token : scan.tokens) {
            const std::string_view text = text_.substr(token.start, token.end - token.start);
            switch (token.kind) {
            case TokenKind::OtherDomain: out.notes.Add(NoteWhy::OtherDomain, text); break;
            case TokenKind::Alias: out.notes.Add(NoteWhy::Alias, text); break;
            case TokenKind::ShortMail: out.notes.Add(NoteWhy::ShortNumber, text); break;
            case TokenKind::Excel:
            case TokenKind::MemberMail: break;
            }
        }
    }

    // The short numbers among member numbers and separators alone (beside
    // one member number, a short one is its line's index).
    void NoteShortNumbers(const Scan& scan, ReadingOut& out) const {
        if (!scan.separatorsAlone || MembersOfScan(scan) < 2) return;
        for (const Digits& run : scan.runs) {
            if (run.count < kMemberNumberMinDigits && !scan.TokenAt(run.start)) {
                out.notes.Add(NoteWhy::ShortNumber, text_.substr(run.start, run.end - run.start));
            }
        }
    }

    // A line of the list without a heading over it. Returns whether the
    // list claims it.
    bool ReadPlainLine(uint32_t line, ReadingOut* out) {
        const bool holdsRun = paste_.HoldsRun(line);
        const std::string_view text = LineText(line);
        if (!holdsRun && text.find_first_of("0123456789@") == std::string_view::npos &&
            text.find('\xA3') == std::string_view::npos) {
            return false;  // words alone, or nothing
        }
        scan_.Read(text_, LineStart(line), LineEnd(line));
        if (title_ == line) {
            if (out) {
                for (std::size_t i = paste_.FirstRunOn(line); i < paste_.Runs().size() && paste_.Runs()[i].line == line; ++i) {
                    out->account[i].fate = Fate::Title;
                }
                out->notes.Add(NoteWhy::Title, TrimBlanksOf(text));
            }
            return true;
        }
        std::size_t members = MembersOfScan(scan_);
        std::optional<std::size_t> cell;
        if (members == 0 && holdsRun) cell = TheCellOfNumberAlone(line);
        const bool excel = std::any_of(scan_.tokens.begin(), scan_.tokens.end(), [](const Token& t) { return t.kind == TokenKind::Excel; });
        const bool others = std::any_of(scan_.tokens.begin(), scan_.tokens.end(), [](const Token& t) {
            return t.kind == TokenKind::OtherDomain || t.kind == TokenKind::Alias || t.kind == TokenKind::ShortMail;
        });
        std::size_t bare = 0, longestShort = 0;  // a run of one or two digits is an index or a count
        for (const Digits& run : scan_.runs) {
            if (scan_.TokenAt(run.start) || IsIndexAt(run.start)) continue;
            if (run.count >= kMemberNumberMinDigits) {
                ++bare;
            } else {
                longestShort = std::max<std::size_t>(longestShort, run.count);
            }
        }
        const bool refused = members == 0 && !cell && bare >= 2;
        if (refused) return false;  // two member numbers among words: which is the member?
        // A line of short numbers alone (after its index, if any), one of
        // three digits or more: a QQ number missing a digit, perhaps. Words
        // with a year or a count in them hold no member.
        const bool shortLine = bare == 0 && longestShort >= 3 && NumbersAloneAfterIndex(line);
        const bool claimed = members > 0 || cell || excel || others || shortLine;
        if (!out) return claimed;
        if (!claimed) {
            // A running index alone: no member's.
            for (std::size_t i = paste_.FirstRunOn(line); i < paste_.Runs().size() && paste_.Runs()[i].line == line; ++i) {
                out->account[i].fate = Fate::OtherColumn;
            }
            return false;
        }
        if (cell) {
            // One cell a number alone, the others holding words around theirs.
            const std::string_view field = fields_[*cell];
            const auto cellBegin = static_cast<uint32_t>(field.data() - text_.data());
            for (std::size_t i = paste_.FirstRunOn(line); i < paste_.Runs().size() && paste_.Runs()[i].line == line; ++i) {
                out->account[i].fate = paste_.Runs()[i].start == cellBegin ? Fate::Member : Fate::OtherColumn;
            }
            return true;
        }
        for (std::size_t i = paste_.FirstRunOn(line); i < paste_.Runs().size() && paste_.Runs()[i].line == line; ++i) {
            SetFate(*out, i, FateInScan(scan_, paste_.Runs()[i]), scan_, paste_.Runs()[i]);
        }
        NoteTokens(scan_, *out);
        if (excel) out->notes.Add(NoteWhy::ExcelShortForm, ExcelQuote(scan_));
        if (members > 0) {
            NoteShortNumbers(scan_, *out);
        } else if (!excel && !others && shortLine) {
            out->notes.Add(NoteWhy::ShortLine, TrimBlanksOf(text));
        }
        return true;
    }

    // Whether the line holds numbers and separators alone, after a running
    // index ("3." "3、" "3)") if it starts with one.
    bool NumbersAloneAfterIndex(uint32_t line) {
        if (scan_.separatorsAlone) return true;
        const std::string_view text = TrimBlanksOf(LineText(line));
        std::size_t at = 0;
        while (at < text.size() && IsAsciiDigit(text[at])) ++at;
        if (at == 0 || at >= kMemberNumberMinDigits) return false;
        static constexpr std::string_view kIndexEnds[] = {".", "、", ")", "）", "．"};
        const auto end = std::find_if(std::begin(kIndexEnds), std::end(kIndexEnds),
                                      [&](std::string_view mark) { return text.substr(at, mark.size()) == mark; });
        if (end == std::end(kIndexEnds)) return false;
        const auto offset = static_cast<std::size_t>(text.data() - text_.data());
        Scan after;
        after.Read(text_, static_cast<uint32_t>(offset + at + end->size()), static_cast<uint32_t>(offset + text.size()));
        return after.separatorsAlone && !after.runs.empty();
    }

    // A line of cells split by tabs (or, without a tab, by commas) of which
    // exactly one is a member number alone while the others hold theirs
    // among words ("123456789\t张三(2021123456)"): that cell.
    std::optional<std::size_t> TheCellOfNumberAlone(uint32_t line) {
        const std::string_view text = LineText(line);
        const Split split = text.find('\t') != std::string_view::npos ? Split::Tabs : Split::Commas;
        SplitFields(text, split, fields_);
        if (fields_.size() < 2) return std::nullopt;
        std::optional<std::size_t> alone;
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            if (!IsNumberAlone(fields_[i]) || IsIndexAt(static_cast<uint32_t>(fields_[i].data() - text_.data()))) continue;
            if (alone) return std::nullopt;  // two: a phone beside the number?
            alone = i;
        }
        return alone;
    }

    // Reads lines [begin, end): with `out`, gives the fates of their runs
    // and notes what to tell; with `claim`, adds the lines the list claims.
    // Reads lines [begin, end): gives the fates of their runs and notes
    // what to tell.
    void ReadLines(uint32_t begin, uint32_t end, ReadingOut& out) {
        const std::vector<NumberRun>& runs = paste_.Runs();
        std::size_t run = paste_.FirstRunOn(begin);
        for (uint32_t line = begin; line < end; ++line) {
            while (run < runs.size() && runs[run].line < line) ++run;
            const Section* section = SectionOf(line);
            if (section && line != section->heading) {
                const uint32_t stop = std::min(end, section->end);
                ForEachRecord(*section, line, stop, [&](uint32_t first, uint32_t last) {
                    ReadColumnRecord(*section, first, last, &out);
                });
                line = stop - 1;
                continue;
            }
            if (section) continue;  // the heading
            const bool one = run < runs.size() && runs[run].line == line && (run + 1 == runs.size() || runs[run + 1].line != line);
            if (one && IsPlainMember(runs[run], line)) {
                out.account[run].fate = Fate::Member;
            } else if ((run < runs.size() && runs[run].line == line) || MayHoldDigitsOrAnAddress(line)) {
                ReadPlainLine(line, &out);
            }
        }
    }

    // A line's one run, ASCII digits that are no title's, no running index
    // and no part of an address or an Excel figure: the line's member.
    bool IsPlainMember(const NumberRun& run, uint32_t line) const {
        if (!run.ascii || title_ == line || IsIndexAt(run.start)) return false;
        if (run.start > 0 && text_[run.start - 1] == '.') return false;  // perhaps "1.43792E+08"
        return LineText(line).find('@') == std::string_view::npos;
    }

    // Whether a line without a member number may hold a short one or an
    // address: an ASCII digit, "@", or the lead byte of a full-width digit.
    bool MayHoldDigitsOrAnAddress(uint32_t line) const {
        for (const char c : LineText(line)) {
            if ((c >= '0' && c <= '9') || c == '@' || c == '\xA3') return true;
        }
        return false;
    }

    const Paste& paste_;
    std::string_view text_;
    std::vector<Section> sections_;
    std::optional<uint32_t> title_;
    Scan scan_;
    std::vector<std::string_view> fields_;
    std::vector<uint32_t> indexStarts_;  // where the running indexes' runs start
    std::vector<bool> indexRuns_;        // per run of the paste: a running index
};

}  // namespace

std::unique_ptr<KindReading> StartNumberList(const PasteFacts& facts, const PatternMatcher&) {
    return std::make_unique<ListReading>(facts);
}
