#include "extract/NumberList.h"

#include <algorithm>
#include <iterator>

#include "extract/MemberNumber.h"
#include "text/Text.h"

namespace {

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
    for (std::size_t at = 0, width = 1; at < line.size(); at += width) {
        if (const char digit = DigitAt(line, at, width)) {
            run += digit;
        } else {
            endRun();
            if (!IsSeparator(line.substr(at, width))) read.separatorsAlone = false;
        }
    }
    endRun();
    return read;
}

}  // namespace

std::optional<NumberListReading> ReadNumberList(std::string_view page) {
    NumberListReading list;
    bool first = true;   // the first line that holds anything may be a heading
    bool isList = true;
    ForEachLine(page, [&](std::string_view line) {
        const ListLine read = ReadLine(line);
        if (read.numbers.empty() && !read.shortNumbers && read.separatorsAlone) return false;  // a blank line
        const bool heading = first;
        first = false;
        if (read.numbers.size() == 1 || (!read.numbers.empty() && read.separatorsAlone && !read.shortNumbers)) {
            list.numbers.insert(list.numbers.end(), read.numbers.begin(), read.numbers.end());
        } else if (!read.numbers.empty()) {
            isList = false;  // two member numbers among words: which is the member?
        } else if (!heading) {
            if (read.shortNumbers) {
                list.leftOut.emplace_back(TrimBlanksOf(line));
            } else {
                isList = false;  // words alone, below the heading
            }
        }
        return !isList;
    });
    if (!isList || list.numbers.empty()) return std::nullopt;
    return list;
}
