#include "extract/PasteWords.h"

#include <algorithm>

#include "extract/PasteText.h"

PasteWords FindPasteWords(const Paste& paste) {
    PasteWords found;
    ForEachOccurrenceOfAny(paste.Text(), kPasteWords, [&](std::size_t word, std::size_t after) { found.ends[word].push_back(after); });
    return found;
}

std::vector<uint32_t> PasteWords::LinesOf(const Paste& paste, PasteWord first, PasteWord last) const {
    std::vector<uint32_t> lines;
    for (std::size_t word = first; word <= last; ++word) {
        for (const std::size_t after : ends[word]) lines.push_back(paste.LineAt(after - kPasteWords[word].size()));
    }
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}
