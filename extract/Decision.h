// Which reading reads which lines of a paste, decided from the claims of the
// kinds (Claims.h) alone: pure, and tested with tables of claims.
//
// What a decision is about are the paste's number lines, the lines that hold
// a number run (Paste.h). A claim explains those of them it holds.
// 1. A strong claim that explains at least half of the number lines reads
//    the paste: of several, the one that explains the most (then the first
//    in the table of kinds). Its layout is unmistakable, so the lines it
//    explains are its own, whatever other kinds would make of them.
// 2. Else the claim that explains the most number lines reads it; of two
//    that explain as many, the stronger, then the first in the table.
// That reading (the primary) reads every line it claims. The lines it does
// not claim fall into parts, each a run of lines between its own; each
// part's number lines go to the other claims that explain them, the one
// explaining most of the part first (as in 2), and the user is told which
// lines were read so. A number line no claim explains is named to the user.
// A paste without a number line is read by the first claim in the table
// that holds any line and is not weak.
#ifndef VELMORA_EXTRACT_DECISION_H
#define VELMORA_EXTRACT_DECISION_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "extract/Claims.h"

struct Decision {
    std::optional<std::size_t> primary;  // the index of its claim; none when no claim reads anything
    std::vector<LineClaim> owned;        // per claim: the lines it reads
    LineClaim named;                     // the number lines no claim explains
};

// `claims` in the order of the table of kinds; `numberLines` in page order.
Decision Decide(std::span<const Claim> claims, std::span<const uint32_t> numberLines, uint32_t lineCount);

#endif
