#include "extract/PasteWords.h"

#include "extract/PasteText.h"

PasteWords FindPasteWords(const Paste& paste) {
    PasteWords found;
    ForEachOccurrenceOfAny(paste.Text(), kPasteWords, [&](std::size_t word, std::size_t after) { found.ends[word].push_back(after); });
    return found;
}
