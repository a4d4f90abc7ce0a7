// How the extraction runs a regular expression: the program hands it the
// regular-expression object (the system's class, or the built-in engine in
// its place); a native build of the reading, the built-in engine directly.
#ifndef VELMORA_EXTRACT_PATTERNMATCHER_H
#define VELMORA_EXTRACT_PATTERNMATCHER_H

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "text/Text.h"

// Runs `pattern` over `subject` (both code page 936) with the options the
// extraction gives every pattern: case-insensitive, not multi-line, global,
// quote markers substituted. Gives the text of each match's first group, in
// match order; nothing when the engine failed to run.
using PatternMatcher = std::function<std::optional<std::vector<std::string>>(TextRef pattern, TextRef subject)>;

#endif
