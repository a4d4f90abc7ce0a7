#include "extract/Claims.h"

#include <algorithm>

LineClaim::LineClaim(std::initializer_list<LineSpan> spans) {
    for (const LineSpan& span : spans) Add(span.begin, span.end);
}

void LineClaim::Add(uint32_t begin, uint32_t end) {
    if (begin >= end) return;
    // Most spans come in page order: they join the last one or follow it.
    if (spans_.empty() || spans_.back().end < begin) {
        spans_.push_back({begin, end});
        return;
    }
    if (spans_.back().begin <= begin) {
        spans_.back().end = std::max(spans_.back().end, end);
        return;
    }
    // Out of order: merged in where it belongs.
    auto first = std::lower_bound(spans_.begin(), spans_.end(), begin,
                                  [](const LineSpan& span, uint32_t at) { return span.end < at; });
    auto last = first;
    LineSpan merged{begin, end};
    while (last != spans_.end() && last->begin <= end) {
        merged.begin = std::min(merged.begin, last->begin);
        merged.end = std::max(merged.end, last->end);
        ++last;
    }
    first = spans_.erase(first, last);
    spans_.insert(first, merged);
}

void LineClaim::Add(const LineClaim& other) {
    for (const LineSpan& span : other.spans_) Add(span.begin, span.end);
}

bool LineClaim::Holds(uint32_t line) const {
    const auto after = std::upper_bound(spans_.begin(), spans_.end(), line,
                                        [](uint32_t at, const LineSpan& span) { return at < span.begin; });
    return after != spans_.begin() && line < (after - 1)->end;
}

LineClaim LineClaim::Within(uint32_t begin, uint32_t end) const {
    LineClaim within;
    auto span = std::upper_bound(spans_.begin(), spans_.end(), begin,
                                 [](uint32_t at, const LineSpan& s) { return at < s.end; });
    for (; span != spans_.end() && span->begin < end; ++span) {
        within.Add(std::max(span->begin, begin), std::min(span->end, end));
    }
    return within;
}

LineClaim LineClaim::Complement(uint32_t lineCount) const {
    LineClaim rest;
    uint32_t at = 0;
    for (const LineSpan& span : spans_) {
        if (span.begin >= lineCount) break;
        rest.Add(at, span.begin);
        at = span.end;
    }
    rest.Add(at, lineCount);
    return rest;
}

LineClaim LineClaim::Intersect(const LineClaim& other) const {
    LineClaim both;
    auto a = spans_.begin(), b = other.spans_.begin();
    while (a != spans_.end() && b != other.spans_.end()) {
        both.Add(std::max(a->begin, b->begin), std::min(a->end, b->end));
        if (a->end < b->end) {
            ++a;
        } else {
            ++b;
        }
    }
    return both;
}

std::size_t LineClaim::CountOf(std::span<const uint32_t> lines) const {
    std::size_t count = 0;
    if (lines.empty()) return 0;
    auto span = std::upper_bound(spans_.begin(), spans_.end(), lines.front(),
                                 [](uint32_t at, const LineSpan& s) { return at < s.end; });
    for (const uint32_t line : lines) {
        while (span != spans_.end() && span->end <= line) ++span;
        if (span == spans_.end()) break;
        if (span->begin <= line) ++count;
    }
    return count;
}
