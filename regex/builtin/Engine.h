// The built-in regular-expression engine: the pattern language of the system's
// "VBScript.RegExp" class (the ECMAScript 3 dialect), matching on UTF-16 code
// units. Plain portable C++: no platform calls.
//
// Backtracking keeps its state on the heap, so no subject can overflow the
// stack; a quantifier over a single character (the member pattern's \d+) keeps
// one entry however many characters it takes, and one stack serves every start
// position and every match of a search. The cost is that of trying each start
// position in turn, and a search tries only the positions where the pattern's
// first character can stand (or where a line begins, for a pattern that
// begins with ^): linear for the program's patterns, which begin with a
// bracket or a cell's separator; but a pattern that begins with an
// unanchored single-character repeat, such as \d+\) over a long run of digits
// with no bracket, scans the rest of the run from every start, which is
// quadratic in the run's length (the benchmark's worst cases time it).
//
//   auto program = regex_engine::Compile(u"(\\(\\d+\\))", {});
//   regex_engine::Match m;
//   if (program && regex_engine::Search(*program, subject, 0, m)) Use(m.start, m.end, m.groups);
#ifndef VELMORA_REGEX_BUILTIN_ENGINE_H
#define VELMORA_REGEX_BUILTIN_ENGINE_H

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace regex_engine {

struct Flags {
    bool ignoreCase = false;
    bool multiline = false;
};

class Program;

// The compiled pattern, or null when the pattern is not valid in the dialect.
std::shared_ptr<const Program> Compile(std::u16string_view pattern, Flags flags);

// The same program trying a match at every start position, as if nothing
// were known of where its matches can begin: what the search finds with it
// is what it must find without, which the tests and the fuzzer check.
std::shared_ptr<const Program> WithoutStartFilter(const Program& program);

// Capturing groups of the pattern.
int GroupCount(const Program& program);

struct Match {
    int start = 0;
    int end = 0;
    // Start and end of each group in turn; -1, -1 for a group that took no part.
    std::vector<int> groups;
};

// The first match that starts at or after `from`; false when there is none.
// With a budget, every step of the matcher uses one unit of it, and the search
// gives up (false, the budget below 0) when it runs out. The program itself
// passes none, as the system class sets no limit either.
bool Search(const Program& program, std::u16string_view subject, int from, Match& match,
            long long* budget = nullptr);

// All matches, as a global search finds them: after an empty match the search
// moves on one unit. With `global` false, the first match only.
std::vector<Match> FindAll(const Program& program, std::u16string_view subject, bool global,
                           long long* budget = nullptr);

// `subject` with the matches replaced; the replacement understands $$, $&, $`,
// $', $n and $nn (a reference to a group that does not exist stays literal).
std::u16string Replace(const Program& program, std::u16string_view subject, std::u16string_view replacement,
                       bool global, long long* budget = nullptr);

}  // namespace regex_engine

#endif
