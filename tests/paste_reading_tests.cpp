// The reading of a paste, without a window: tables of pastes shaped like
// real copies and the outcome each gives, the design's pattern run by the
// built-in engine. Built natively too, under AddressSanitizer and UBSan.
#include "extract/MemberAddresses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extract/Paste.h"
#include "tests/cases/PasteCases.h"
#include "tests/support/BuiltInMatcher.h"

namespace {

int LineCount(const std::string& lines) {
    int count = 0;
    for (std::size_t at = lines.find("\r\n"); at != std::string::npos; at = lines.find("\r\n", at + 2)) ++count;
    return count;
}

TEST(ReadPaste, EachPasteGivesItsLinesAndWords) {
    for (const PasteCase& c : WholePasteCases()) {
        for (const auto& [lineEnds, paste] : c.LineEnds()) {
            SCOPED_TRACE(std::string(c.name) + ", " + lineEnds);
            const Outcome outcome = ReadPaste(paste.c_str(), BuiltInMatcher());
            EXPECT_EQ(outcome.kind, c.kind);
            EXPECT_EQ(outcome.lines.View(), c.lines);
            EXPECT_EQ(outcome.lineCount, LineCount(c.lines));
            if (c.question) {
                ASSERT_TRUE(outcome.question.has_value());
                EXPECT_EQ(outcome.question->listed, c.question->listed);
                EXPECT_EQ(outcome.question->copied, c.question->copied);
                EXPECT_EQ(outcome.question->addresses, c.question->added);
                EXPECT_EQ(outcome.question->text.View(),
                          MissingMembers(c.question->listed, c.question->copied, c.question->added,
                                         c.question->cutLastRow));
            } else {
                EXPECT_FALSE(outcome.question.has_value());
            }
            if (c.message.empty()) {
                EXPECT_FALSE(outcome.message.has_value()) << outcome.message->text.View();
            } else {
                ASSERT_TRUE(outcome.message.has_value());
                EXPECT_EQ(outcome.message->text.View(), c.message);
                EXPECT_EQ(outcome.message->error, c.error);
            }
        }
    }
}

TEST(ReadPaste, TheKindOfEachPaste) {
    for (const KindCase& c : KindCases()) {
        for (const std::string& paste : {c.paste, Lf(c.paste), Cr(c.paste)}) {
            SCOPED_TRACE(c.name);
            const Outcome outcome = ReadPaste(paste.c_str(), BuiltInMatcher());
            EXPECT_EQ(outcome.kind, c.kind);
            EXPECT_EQ(outcome.lineCount, static_cast<int>(c.lines));
        }
    }
}

// The engine runs only where the design's pattern can match (a round
// bracket right before a digit), and its failure is told as the design
// says, with no line.
TEST(ReadPaste, TheEngineRunsWhereItCanMatchAndItsFailureIsTold) {
    int runs = 0;
    const PatternMatcher failing = [&runs](TextRef, TextRef) -> std::optional<std::vector<std::string>> {
        ++runs;
        return std::nullopt;
    };
    struct Case { const char* name; const char* paste; bool runs; };
    const Case cases[] = {
        {"a bracketed number", "甲(12345)", true},
        {"a bracketed short number", "班长(3)\r\n123456701", true},
        {"full-width brackets, full-width digits", "（12345）\r\n(１２３４５)", false},
        {"a list", "123456701\r\n234567802", false},
        {"a member row", "123456701\t男\t3年", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runs = 0;
        const Outcome outcome = ReadPaste(c.paste, failing);
        EXPECT_EQ(runs, c.runs ? 1 : 0);
        if (c.runs) {
            EXPECT_EQ(outcome.lines.View(), "");
            ASSERT_TRUE(outcome.message.has_value());
            EXPECT_EQ(outcome.message->text.View(), "正则创建失败，请检查正则表达式语句是否有误！");
            EXPECT_TRUE(outcome.message->error);
        } else {
            EXPECT_NE(outcome.lines.View(), "");
        }
    }
}

// Lines end at CR LF, LF or a lone CR; cells at a tab; the tab that ends a
// line starts no cell; a line of blanks holds none.
TEST(Paste, LinesAndCells) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::vector<std::string>> lines;  // each line's cells, blanks trimmed
        std::vector<bool> tabAfter;                    // each cell in turn
    };
    const Case cases[] = {
        {"CR LF, LF and a lone CR", "a\r\nb\nc\rd", {{"a"}, {"b"}, {"c"}, {"d"}}, {false, false, false, false}},
        {"a break at the end opens no line", "a\r\n", {{"a"}}, {false}},
        {"blank lines hold no cell", "a\r\n \t　\r\n\r\nb", {{"a"}, {}, {}, {"b"}}, {false, false}},
        {"the tab that ends a line", "张三\t\r\n1\t男", {{"张三"}, {"1", "男"}}, {true, true, false}},
        {"empty cells between tabs and before the first", "\t1\t\t2\t", {{"", "1", "", "2"}},
         {true, true, true, true}},
        {"blanks around a cell", " 甲 \t　乙　", {{"甲", "乙"}}, {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Paste paste(c.text);
        ASSERT_EQ(paste.Lines().size(), c.lines.size());
        std::size_t cell = 0;
        std::vector<PasteCell> cells;
        for (uint32_t line = 0; line < c.lines.size(); ++line) {
            paste.CellsOf(line, cells);
            ASSERT_EQ(cells.size(), c.lines[line].size()) << "line " << line;
            for (std::size_t column = 0; column < cells.size(); ++column, ++cell) {
                const PasteCell& read = cells[column];
                EXPECT_EQ(paste.TextOf(read), c.lines[line][column]);
                EXPECT_EQ(read.line, line);
                EXPECT_EQ(read.column, column);
                EXPECT_EQ(read.lineCells, cells.size());
                EXPECT_EQ(read.tabAfter, c.tabAfter[cell]) << "cell " << cell;
            }
        }
        EXPECT_EQ(c.tabAfter.size(), cell);
    }
}

}  // namespace
