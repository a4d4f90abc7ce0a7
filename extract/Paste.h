// A paste read as lines and cells, once, for every reader of it.
//
// A line ends at CR LF, at LF or at a lone CR (a file saved on an old Mac).
// A cell ends at a tab: a browser copies a table's cells with a tab between
// them and its rows a line each, and a block inside a cell (the nickname and
// the card in the member cell) on a line of its own. So
//   "1\t\r\n张三\t\r\n22届\r\n123456789\t男\t4年\t\r\n"
// is the cells 1 | 张三 | 22届 | 123456789 | 男 | 4年, each on its line. The
// tab that ends a line ends its last cell and starts none; a tab at the start
// of a line, or two tabs in a row, stand around an empty cell; a line of
// blanks holds no cell at all.
#ifndef VELMORA_EXTRACT_PASTE_H
#define VELMORA_EXTRACT_PASTE_H

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

struct PasteCell {
    std::string_view text;  // blanks trimmed
    uint32_t line = 0;      // the line it stands on
    uint32_t column = 0;    // its place on that line, from 0
    bool tabAfter = false;  // a tab ends it (the tab that ends its line too)
};

struct PasteLine {
    std::string_view text;   // without its line break
    uint32_t firstCell = 0;  // its cells: firstCell, firstCell + 1, ...
    uint32_t cellCount = 0;
};

class Paste {
public:
    // `text` is code page 936 and must outlive the paste: lines and cells are
    // views of it.
    explicit Paste(std::string_view text);

    std::string_view Text() const { return text_; }
    const std::vector<PasteLine>& Lines() const { return lines_; }
    const std::vector<PasteCell>& Cells() const { return cells_; }

    // The line that holds byte `offset` of the text.
    uint32_t LineAt(std::size_t offset) const;

private:
    std::string_view text_;
    std::vector<PasteLine> lines_;
    std::vector<std::size_t> lineStarts_;
    std::vector<PasteCell> cells_;
};

#endif
