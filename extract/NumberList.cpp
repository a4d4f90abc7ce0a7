#include "extract/NumberList.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string_view>

#include "extract/MemberNumber.h"
#include "extract/PasteText.h"
#include "text/Text.h"

namespace {

// What separates the numbers of a line that holds numbers alone. Only
// characters starting with A1 or A3 among the wide ones (most of a page's
// characters) need comparing.
bool IsSeparator(std::string_view character) {
    static constexpr std::string_view kSeparators[] = {" ", "\t", "\r", ",", ";", "，", "；", "、", kIdeographicSpace};
    const auto lead = static_cast<unsigned char>(character[0]);
    if (lead >= 0x80 && lead != 0xA1 && lead != 0xA3) return false;
    return std::find(std::begin(kSeparators), std::end(kSeparators), character) != std::end(kSeparators);
}

// A run of digits, ASCII or full-width.
struct Run {
    std::string_view text;
    std::size_t digits = 0;
    bool bracketed = false;  // ASCII digits in ASCII round brackets, as a member number of the older pages

    std::string Ascii() const {
        std::string ascii;
        ascii.reserve(digits);
        for (std::size_t at = 0, width = 1; at < text.size(); at += width) ascii += DigitAt(text, at, width);
        return ascii;
    }
};

// One line read as a line of a list. Its buffers are kept from line to line.
struct LineReading {
    std::vector<Run> members;  // runs long enough for a member number
    std::size_t shortRuns = 0;  // runs too short for one
    std::vector<Run> shorts;    // they, while the line holds digits and separators alone
    bool separatorsAlone = true;  // nothing else than digits and separators

    // Nothing but separators: a blank line of the list.
    bool IsBlank() const { return members.empty() && shortRuns == 0 && separatorsAlone; }

    bool BracketedMember() const {
        return std::any_of(members.begin(), members.end(), [](const Run& run) { return run.bracketed; });
    }
    bool BareMember() const {
        return std::any_of(members.begin(), members.end(), [](const Run& run) { return !run.bracketed; });
    }

    void Read(std::string_view line) {
        members.clear();
        shorts.clear();
        shortRuns = 0;
        separatorsAlone = true;
        std::size_t start = 0, digits = 0;
        bool ascii = true;
        const auto endRun = [&](std::size_t end) {
            if (digits == 0) return;
            Run run{line.substr(start, end - start), digits, false};
            run.bracketed = ascii && start > 0 && line[start - 1] == '(' && end < line.size() && line[end] == ')';
            if (digits >= kMemberNumberMinDigits) {
                members.push_back(run);
            } else {
                ++shortRuns;
                if (separatorsAlone) shorts.push_back(run);
            }
            digits = 0;
        };
        for (std::size_t at = 0, width = 1; at < line.size(); at += width) {
            if (DigitAt(line, at, width)) {
                if (digits++ == 0) {
                    start = at;
                    ascii = true;
                }
                ascii = ascii && width == 1;
            } else {
                endRun(at);
                if (separatorsAlone && !IsSeparator(line.substr(at, width))) separatorsAlone = false;
            }
        }
        endRun(line.size());
    }
};

// How the cells of a heading line and of the lines under it are split.
enum class Split { Tabs, Commas, Blanks };

Split SplitOf(std::string_view heading) {
    if (heading.find('\t') != std::string_view::npos) return Split::Tabs;
    bool comma = heading.find(',') != std::string_view::npos;
    ForEachOccurrence(heading, "，", [&](std::size_t) { return comma = true; });
    return comma ? Split::Commas : Split::Blanks;
}

// A field without its blanks and the double quotes a CSV file may put around it.
std::string_view Unquoted(std::string_view field) {
    field = TrimBlanksOf(field);
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"') field = TrimBlanksOf(field.substr(1, field.size() - 2));
    return field;
}

// The line's fields, split as `split` says; a comma inside double quotes
// belongs to its field.
void SplitFields(std::string_view line, Split split, std::vector<std::string_view>& fields) {
    fields.clear();
    switch (split) {
    case Split::Tabs:
        ForEachPart(line, '\t', [&](std::string_view part) {
            fields.push_back(Unquoted(part));
            return false;
        });
        return;
    case Split::Blanks:
        ForEachWord(line, [&](std::string_view word) { fields.push_back(Unquoted(word)); });
        return;
    case Split::Commas:
        break;
    }
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t at = 0, width = 1; at < line.size(); at += width) {
        width = CharWidthAt(line, at);
        if (line[at] == '"') quoted = !quoted;
        if (!quoted && (line[at] == ',' || line.substr(at, width) == "，")) {
            fields.push_back(Unquoted(line.substr(start, at - start)));
            start = at + width;
        }
    }
    fields.push_back(Unquoted(line.substr(start)));
}

// The names a heading gives the column of the members' QQ numbers.
bool NamesMemberColumn(std::string_view field) {
    if (!field.empty() && (field.back() == ':')) field.remove_suffix(1);
    if (field.size() >= 3 && field.substr(field.size() - 3) == "：") field.remove_suffix(3);
    static constexpr std::string_view kNames[] = {"QQ号", "QQ号码", "QQ", "账号", "成员QQ", "成员QQ号", "QQ账号", "成员账号"};
    const auto sameName = [&](std::string_view name) {
        return name.size() == field.size() && std::equal(name.begin(), name.end(), field.begin(), [](char a, char b) {
                   const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
                   return upper(a) == upper(b);
               });
    };
    return std::any_of(std::begin(kNames), std::end(kNames), sameName);
}

// The list read by the column its heading names: the number in that column
// of every line below, the lines without one left out.
struct ColumnReading {
    Split split = Split::Tabs;
    std::size_t column = 0;
    bool wholeLine = false;  // the heading names one column alone: a line is its cell
    std::string name;
    std::vector<std::string> numbers;
    std::vector<LeftOut> leftOut;

    // Most of its lines hold their number in the column.
    bool Fits() const { return numbers.size() > leftOut.size(); }
};

std::optional<ColumnReading> ColumnOf(std::string_view heading) {
    ColumnReading reading;
    reading.split = SplitOf(heading);
    std::vector<std::string_view> fields;
    SplitFields(heading, reading.split, fields);
    const auto named = std::find_if(fields.begin(), fields.end(), NamesMemberColumn);
    if (named == fields.end()) return std::nullopt;
    reading.column = static_cast<std::size_t>(named - fields.begin());
    reading.wholeLine = fields.size() == 1;
    reading.name = std::string(*named);
    return reading;
}

class ListReader {
public:
    explicit ListReader(const Paste& paste) : paste_(paste) {}

    ListReading Read() {
        bool first = true;
        for (uint32_t i = 0; i < paste_.Lines().size(); ++i) {
            const std::string_view text = paste_.TextOf(paste_.Lines()[i]);
            if (list_.wordsBelow && !columns_ && CountBareMember(text, i)) continue;
            line_.Read(text);
            if (line_.IsBlank()) continue;
            if (line_.BareMember()) {
                list_.bareLines.push_back(i);
                if (!line_.BracketedMember()) ++list_.bareOnlyLines;
            }
            if (first) {
                first = false;
                ReadFirstLine(text);
                continue;
            }
            if (line_.BracketedMember()) bracketsBelow_ = true;
            // A line of words makes it no list: the rest only counts as evidence.
            if (!list_.wordsBelow) ReadLine(text, list_);
            if (columns_) ReadColumn(text);
        }
        if (title_) ReadTitle();
        if (columns_ && columns_->Fits()) {
            list_.byHeading = true;
            list_.column = std::move(columns_->name);
            list_.numbers = std::move(columns_->numbers);
            list_.leftOut = std::move(columns_->leftOut);
            list_.refused.clear();
            list_.wordsBelow = false;
        }
        return std::move(list_);
    }

private:
    // Once the paste is no list, a line only counts as evidence: whether it
    // holds a member number outside round brackets. Where it holds no byte
    // A3 (no full-width digit), its runs of digits are ASCII, and ASCII
    // digits and brackets are bytes below 0x40, found byte by byte. False
    // when the line needs reading as characters.
    bool CountBareMember(std::string_view text, uint32_t line) {
        bool bare = false, bracketed = false;
        std::size_t digits = 0;
        for (std::size_t at = 0; at <= text.size(); ++at) {
            const char c = at < text.size() ? text[at] : '\0';
            if (static_cast<unsigned char>(c) == 0xA3) return false;
            if (IsAsciiDigit(c)) {
                ++digits;
                continue;
            }
            if (digits >= kMemberNumberMinDigits) {
                const std::size_t start = at - digits;
                const bool inBrackets = start > 0 && text[start - 1] == '(' && c == ')';
                (inBrackets ? bracketed : bare) = true;
            }
            digits = 0;
        }
        if (bare) {
            list_.bareLines.push_back(line);
            if (!bracketed) ++list_.bareOnlyLines;
        }
        return true;
    }

    // The first line: a heading of words (perhaps naming the columns), a
    // title over the list, or a line of the list like any other.
    void ReadFirstLine(std::string_view text) {
        if (line_.members.empty()) {
            if (line_.shortRuns > 0 && line_.separatorsAlone) {
                ReadLine(text, list_);  // digits alone are no heading
            } else {
                columns_ = ColumnOf(text);
            }
            return;
        }
        if (line_.BracketedMember() && !line_.separatorsAlone) {
            // "读书会(123456789)": the title, unless the lines below hold
            // their numbers in brackets too.
            title_ = std::string(text);
            return;
        }
        ReadLine(text, list_);
    }

    void ReadTitle() {
        if (!bracketsBelow_ && !list_.numbers.empty()) {
            list_.leftOut.insert(list_.leftOut.begin(), {LeftOut::Why::Title, std::string(TrimBlanksOf(*title_))});
            return;
        }
        ListReading first;
        line_.Read(*title_);
        ReadLine(*title_, first);
        list_.numbers.insert(list_.numbers.begin(), first.numbers.begin(), first.numbers.end());
        list_.refused.insert(list_.refused.begin(), first.refused.begin(), first.refused.end());
    }

    // A line of the list, read in line_.
    void ReadLine(std::string_view text, ListReading& into) {
        const std::vector<Run>& members = line_.members;
        if (members.size() == 1) {
            into.numbers.push_back(members[0].Ascii());  // among words, an index or other cells
        } else if (!members.empty() && line_.separatorsAlone) {
            for (const Run& run : members) into.numbers.push_back(run.Ascii());
            for (const Run& run : line_.shorts) into.leftOut.push_back({LeftOut::Why::ShortNumber, std::string(run.text)});
        } else if (!members.empty()) {
            into.refused.emplace_back(TrimBlanksOf(text));  // two member numbers among words: which is the member?
        } else if (line_.shortRuns > 0) {
            into.leftOut.push_back({LeftOut::Why::ShortLine, std::string(TrimBlanksOf(text))});
        } else {
            into.wordsBelow = true;
        }
    }

    // A line under a heading that names the member column.
    void ReadColumn(std::string_view text) {
        LineReading field;
        if (columns_->wholeLine) {
            field.Read(text);
        } else {
            SplitFields(text, columns_->split, fields_);
            if (columns_->column < fields_.size()) field.Read(fields_[columns_->column]);
        }
        const LeftOut::Why why = field.members.empty() && field.shortRuns > 0 ? LeftOut::Why::ShortLine
                                                                                 : LeftOut::Why::NotInColumn;
        if (field.members.size() == 1) {
            columns_->numbers.push_back(field.members[0].Ascii());
        } else {
            columns_->leftOut.push_back({why, std::string(TrimBlanksOf(text))});
        }
    }

    const Paste& paste_;
    ListReading list_;
    LineReading line_;
    std::optional<std::string> title_;
    bool bracketsBelow_ = false;
    std::optional<ColumnReading> columns_;
    std::vector<std::string_view> fields_;
};

}  // namespace

ListReading ReadNumberList(const Paste& paste) { return ListReader(paste).Read(); }
