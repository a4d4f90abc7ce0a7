#include "extract/Decision.h"

#include <algorithm>
#include <numeric>

namespace {

// The number lines within [begin, end).
std::span<const uint32_t> LinesWithin(std::span<const uint32_t> lines, uint32_t begin, uint32_t end) {
    const auto first = std::lower_bound(lines.begin(), lines.end(), begin);
    const auto last = std::lower_bound(first, lines.end(), end);
    return lines.subspan(static_cast<std::size_t>(first - lines.begin()), static_cast<std::size_t>(last - first));
}

// Whether claim `a`, explaining `explainedA` lines, goes before claim `b`:
// it explains more, or as many and is stronger, or comes first in the table.
bool Before(const Claim& a, std::size_t explainedA, std::size_t indexA, const Claim& b, std::size_t explainedB,
            std::size_t indexB) {
    if (explainedA != explainedB) return explainedA > explainedB;
    if (a.strength != b.strength) return a.strength > b.strength;
    return indexA < indexB;
}

}  // namespace

Decision Decide(std::span<const Claim> claims, std::span<const uint32_t> numberLines, uint32_t lineCount) {
    Decision decision;
    decision.owned.resize(claims.size());
    if (numberLines.empty()) {
        for (std::size_t i = 0; i < claims.size(); ++i) {
            if (claims[i].lines.Empty() || claims[i].strength == Strength::Weak) continue;
            decision.primary = i;
            decision.owned[i] = claims[i].lines;
            break;
        }
        return decision;
    }

    std::vector<std::size_t> explained(claims.size());
    for (std::size_t i = 0; i < claims.size(); ++i) explained[i] = claims[i].lines.CountOf(numberLines);

    std::optional<std::size_t> primary;
    for (std::size_t i = 0; i < claims.size(); ++i) {  // 1: a strong claim of half the lines or more
        if (claims[i].strength != Strength::Strong || explained[i] == 0 || explained[i] * 2 < numberLines.size()) continue;
        if (!primary || explained[i] > explained[*primary]) primary = i;
    }
    if (!primary && !claims.empty()) {  // 2: the most lines
        std::size_t best = 0;
        for (std::size_t j = 1; j < claims.size(); ++j) {
            if (Before(claims[j], explained[j], j, claims[best], explained[best], best)) best = j;
        }
        if (explained[best] > 0) primary = best;
    }
    if (!primary) {
        for (const uint32_t line : numberLines) decision.named.Add(line);
        return decision;
    }
    decision.primary = primary;
    decision.owned[*primary] = claims[*primary].lines;

    // The parts between the primary's lines.
    std::vector<std::size_t> order(claims.size());
    const LineClaim rest = claims[*primary].lines.Complement(lineCount);
    for (const LineSpan& part : rest.Spans()) {
        const std::span<const uint32_t> lines = LinesWithin(numberLines, part.begin, part.end);
        if (lines.empty()) continue;
        std::vector<std::size_t> inPart(claims.size());
        for (std::size_t i = 0; i < claims.size(); ++i) inPart[i] = i == *primary ? 0 : claims[i].lines.CountOf(lines);
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return Before(claims[a], inPart[a], a, claims[b], inPart[b], b);
        });
        LineClaim taken;
        for (const std::size_t i : order) {
            if (inPart[i] == 0) break;
            const LineClaim mine = claims[i].lines.Within(part.begin, part.end).Intersect(taken.Complement(lineCount));
            decision.owned[i].Add(mine);
            taken.Add(mine);
        }
        for (const uint32_t line : lines) {
            if (!taken.Holds(line)) decision.named.Add(line);
        }
    }
    return decision;
}
