// The design's patterns run by the built-in engine directly, for the reading
// of a paste where no regular-expression object exists: the native tests and
// the fuzzer.
#ifndef VELMORA_TESTS_SUPPORT_BUILTINMATCHER_H
#define VELMORA_TESTS_SUPPORT_BUILTINMATCHER_H

#include "extract/PatternMatcher.h"

// Runs patterns as the extraction does (case-insensitive, not multi-line,
// global, quote markers substituted) with the built-in engine. The engine
// matches code units; with no code page 936 table here, each character
// becomes one unit of its own (ASCII itself, a double-byte character its two
// bytes, a lone lead byte itself), so ASCII, positions and the characters'
// identity are as in UTF-16, and a pattern of ASCII matches exactly where it
// matches the UTF-16 form. Only such patterns are run this way.
PatternMatcher BuiltInMatcher();

#endif
