// The member page as it was when the tool was designed: every member's
// number in round brackets after the nickname ("张三(123456)"), read by the
// design's pattern through the regular-expression engine.
#ifndef VELMORA_EXTRACT_OLDERPAGE_H
#define VELMORA_EXTRACT_OLDERPAGE_H

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "extract/Paste.h"
#include "extract/PatternMatcher.h"

// The member-number pattern: its one group is the digits with both brackets.
inline constexpr char kMemberNumberPattern[] = "(\\(\\d+\\))";

struct BracketReading {
    // The bracketed member numbers (five digits or more), in page order, as
    // often as the page holds them: views of the paste.
    std::vector<std::string_view> numbers;
    // How many lines hold one.
    int32_t lines = 0;
};

// Nothing when the engine failed. A paste without an ASCII round bracket
// right before a digit holds no match, and is spared the engine.
std::optional<BracketReading> ReadBracketedNumbers(const Paste& paste, const PatternMatcher& matcher);

#endif
