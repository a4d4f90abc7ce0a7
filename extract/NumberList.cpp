#include "extract/NumberList.h"

#include <algorithm>
#include <iterator>

#include "extract/MemberNumber.h"
#include "text/Text.h"

namespace {

// The digit of the character of `width` bytes at `at`, ASCII or full-width
// (A3 B0 to A3 B9 in code page 936), or 0 when it is none.
char DigitOf(std::string_view line, std::size_t at, std::size_t width) {
    const unsigned char first = static_cast<unsigned char>(line[at]);
    if (width == 1) return first >= '0' && first <= '9' ? static_cast<char>(first) : 0;
    const unsigned char second = static_cast<unsigned char>(line[at + 1]);
    return first == 0xA3 && second >= 0xB0 && second <= 0xB9 ? static_cast<char>('0' + (second - 0xB0)) : 0;
}

// What separates the numbers of a line that holds numbers alone.
bool IsSeparator(std::string_view character) {
    static constexpr std::string_view kSeparators[] = {" ", "\t", "\r", ",", ";", "，", "；", "、", kIdeographicSpace};
    return std::find(std::begin(kSeparators), std::end(kSeparators), character) != std::end(kSeparators);
}

// One line read as a line of a list.
struct ListLine {
    std::vector<std::string> numbers;  // its member numbers
    bool shortNumbers = false;         // it holds runs of digits too short for one
    bool separatorsAlone = true;       // nothing else than numbers and separators
};

ListLine ReadLine(std::string_view line) {
    ListLine read;
    std::string run;
    const auto endRun = [&] {
        if (run.empty()) return;
        if (IsMemberNumberLength(run)) {
            read.numbers.push_back(run);
        } else {
            read.shortNumbers = true;
        }
        run.clear();
    };
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t width = CharWidthAt(line, at);
        if (const char digit = DigitOf(line, at, width)) {
            run += digit;
        } else {
            endRun();
            if (!IsSeparator(line.substr(at, width))) read.separatorsAlone = false;
        }
        at += width;
    }
    endRun();
    return read;
}

std::string Trimmed(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return std::string(TrimBlanks(TextRef(line)).View());
}

}  // namespace

std::optional<NumberListReading> ReadNumberList(std::string_view page) {
    NumberListReading list;
    bool first = true;  // the first line that holds anything may be a heading
    for (std::size_t start = 0; start <= page.size();) {
        std::size_t end = page.find('\n', start);
        if (end == std::string_view::npos) end = page.size();
        const std::string_view line = page.substr(start, end - start);
        start = end + 1;
        const ListLine read = ReadLine(line);
        if (read.numbers.empty() && !read.shortNumbers && read.separatorsAlone) continue;  // a blank line
        const bool heading = first;
        first = false;
        if (read.numbers.size() == 1 || (!read.numbers.empty() && read.separatorsAlone && !read.shortNumbers)) {
            list.numbers.insert(list.numbers.end(), read.numbers.begin(), read.numbers.end());
        } else if (!read.numbers.empty()) {
            return std::nullopt;  // two member numbers among words: which is the member?
        } else if (heading) {
            continue;
        } else if (read.shortNumbers) {
            list.leftOut.push_back(Trimmed(line));
        } else {
            return std::nullopt;  // words alone, below the heading
        }
    }
    if (list.numbers.empty()) return std::nullopt;
    return list;
}
