// Fuzzes the built-in regular-expression engine with arbitrary patterns and
// subjects: it must never crash, never run past its step budget, report bad
// patterns as such, keep every match and group inside the subject, and find
// what a search trying every start position finds.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "regex/builtin/Engine.h"

namespace {

// Mostly ASCII, with some Chinese, line separators and the zero unit.
std::u16string Units(const std::string& bytes) {
    std::u16string out;
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        if (b < 0xF0) out += static_cast<char16_t>(b < 0x80 ? b : b - 0x80);
        else if (b < 0xF8) out += static_cast<char16_t>(0x4E00 + (b - 0xF0));
        else if (b < 0xFC) out += static_cast<char16_t>(0x2028 + (b & 1));
        else out += u'\0';
    }
    return out;
}

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const regex_engine::Flags flags{in.ConsumeBool(), in.ConsumeBool()};
    const bool global = in.ConsumeBool();
    const std::u16string pattern = Units(in.ConsumeRandomLengthString(64));
    const std::u16string subject = Units(in.ConsumeRemainingBytesAsString());
    const auto program = regex_engine::Compile(pattern, flags);
    if (!program) return 0;  // an invalid pattern, reported as such
    long long budget = 200000;
    const int length = static_cast<int>(subject.size());
    const std::vector<regex_engine::Match> matches = regex_engine::FindAll(*program, subject, global, &budget);
    // Trying every start position finds the same: the search skips only
    // positions where no match can begin. (Unless either run ran out of its
    // budget, which the one trying every position does sooner.)
    long long everyStartBudget = 1000000;
    const std::vector<regex_engine::Match> everyStart =
        regex_engine::FindAll(*regex_engine::WithoutStartFilter(*program), subject, global, &everyStartBudget);
    if (budget >= 0 && everyStartBudget >= 0) {
        Check(matches.size() == everyStart.size());
        for (std::size_t i = 0; i < matches.size() && i < everyStart.size(); ++i) {
            Check(matches[i].start == everyStart[i].start && matches[i].end == everyStart[i].end &&
                  matches[i].groups == everyStart[i].groups);
        }
    }
    for (const auto& m : matches) {
        Check(0 <= m.start && m.start <= m.end && m.end <= length);
        Check(static_cast<int>(m.groups.size()) == 2 * regex_engine::GroupCount(*program));
        for (std::size_t g = 0; g < m.groups.size(); g += 2) {
            Check((m.groups[g] == -1 && m.groups[g + 1] == -1) ||
                  (0 <= m.groups[g] && m.groups[g] <= m.groups[g + 1] && m.groups[g + 1] <= length));
        }
    }
    budget = 200000;
    regex_engine::Replace(*program, subject, u"[$&$1$`$$]", global, &budget);
    return 0;
}
