#include "extract/Paste.h"

#include <algorithm>

#include "text/Text.h"

Paste::Paste(std::string_view text) : text_(text) {
    // Line breaks and tabs are bytes below 0x40, never the second byte of a
    // character: each is found exactly where it stands.
    std::size_t start = 0;
    for (;;) {
        std::size_t end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
        const std::string_view line = text.substr(start, end - start);
        if (end < text.size() || !line.empty()) {  // a break at the very end opens no line
            PasteLine read{line, static_cast<uint32_t>(cells_.size()), 0};
            if (!IsBlankText(TextRef(line))) {
                uint32_t column = 0;
                ForEachPart(line, '\t', [&](std::string_view part) {
                    const bool last = part.data() + part.size() == line.data() + line.size();
                    if (last && part.empty() && column > 0) {
                        cells_.back().tabAfter = true;  // the tab that ends the line
                    } else {
                        cells_.push_back({TrimBlanksOf(part), static_cast<uint32_t>(lines_.size()), column++, !last});
                    }
                    return false;
                });
                read.cellCount = column;
            }
            lineStarts_.push_back(start);
            lines_.push_back(read);
        }
        if (end >= text.size()) break;
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
}

uint32_t Paste::LineAt(std::size_t offset) const {
    const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    return after == lineStarts_.begin() ? 0 : static_cast<uint32_t>(after - lineStarts_.begin() - 1);
}
