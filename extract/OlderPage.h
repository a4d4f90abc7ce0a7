// The member page as it was when the tool was designed: every member's
// number in round brackets after the nickname ("张三(123456)"), read by the
// design's pattern through the regular-expression engine, every match as it
// stands, repeats too.
//
// The older page claims the lines that hold a member number in ASCII round
// brackets. The engine runs only on the lines handed to it, and only when
// there are any: where brackets are what explains the paste.
#ifndef VELMORA_EXTRACT_OLDERPAGE_H
#define VELMORA_EXTRACT_OLDERPAGE_H

#include <memory>

#include "extract/Kinds.h"

// The member-number pattern: its one group is the digits with both brackets.
inline constexpr char kMemberNumberPattern[] = "(\\(\\d+\\))";

std::unique_ptr<KindReading> StartOlderPage(const PasteFacts& facts, const PatternMatcher& matcher);

#endif
