// The reading of a paste, without a window: tables of pastes shaped like
// real copies and the outcome each gives, with what became of every number
// in it; the decision from tables of claims; the design's pattern run by the
// built-in engine. Built natively too, under AddressSanitizer and UBSan.
#include "extract/MemberAddresses.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "extract/Decision.h"
#include "extract/Paste.h"
#include "tests/cases/PasteCases.h"
#include "tests/support/BuiltInMatcher.h"

namespace {

int LineCount(const std::string& lines) {
    int count = 0;
    for (std::size_t at = lines.find("\r\n"); at != std::string::npos; at = lines.find("\r\n", at + 2)) ++count;
    return count;
}

// Every run of five digits or more has its entry, in page order, with the
// fate the case gives it.
void ExpectAccount(const std::string& paste, const Outcome& outcome, const std::string& letters) {
    const std::vector<DigitRun> runs = DigitRunsOf(paste);
    std::string expected;
    for (const char c : letters) {
        if (c != ' ') expected += c;
    }
    ASSERT_EQ(outcome.account.size(), runs.size()) << "one entry per run";
    std::string got;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(outcome.account[i].start, runs[i].start) << "run " << i;
        EXPECT_EQ(outcome.account[i].size, runs[i].size) << "run " << i;
        got += FateLetter(outcome.account[i].fate);
    }
    EXPECT_EQ(got, expected);
}

void ExpectCase(const PasteCase& c, const std::string& paste) {
    const Outcome outcome = ReadPaste(paste.c_str(), BuiltInMatcher());
    EXPECT_EQ(outcome.kind, c.kind);
    EXPECT_EQ(outcome.lines.View(), c.lines);
    EXPECT_EQ(outcome.lineCount, LineCount(c.lines));
    ExpectAccount(paste, outcome, c.account);
    if (c.question) {
        ASSERT_TRUE(outcome.question.has_value());
        EXPECT_EQ(outcome.question->listed, c.question->listed);
        EXPECT_EQ(outcome.question->copied, c.question->copied);
        EXPECT_EQ(outcome.question->addresses, c.question->added);
        EXPECT_EQ(outcome.question->text.View(),
                  MissingMembers(c.question->listed, c.question->copied, c.question->added, c.question->cutLastRow));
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

void ExpectCases(const std::vector<PasteCase>& cases) {
    for (const PasteCase& c : cases) {
        for (const auto& [lineEnds, paste] : c.LineEnds()) {
            SCOPED_TRACE(std::string(c.name) + ", " + lineEnds);
            ExpectCase(c, paste);
        }
    }
}

TEST(ReadPaste, TodaysMemberPage) { ExpectCases(TableCases()); }
TEST(ReadPaste, TheManagementPage) { ExpectCases(ManagementCases()); }
TEST(ReadPaste, ListsAsUsersKeepThem) { ExpectCases(ListCases()); }
TEST(ReadPaste, ChatCopies) { ExpectCases(ChatCases()); }
TEST(ReadPaste, TheOlderPage) { ExpectCases(OlderPageCases()); }
TEST(ReadPaste, PartsReadAsTheKindThatExplainsThem) { ExpectCases(MixedCases()); }
TEST(ReadPaste, LookAlikesReadAsWhatExplainsThem) { ExpectCases(LookAlikeCases()); }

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

// Every kind in the table is one some paste of the tables is read as, and
// one line of the nothing-read message.
TEST(Kinds, EveryKindIsReadAndNamed) {
    std::set<PasteKind> read;
    for (const KindCase& c : KindCases()) read.insert(c.kind);
    for (const PasteCase& c : AllPasteCases()) read.insert(c.kind);
    const std::string nothing = NothingRead();
    for (const KindRow& row : kKinds) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(read.count(row.kind), 1u);
        EXPECT_NE(nothing.find("· " + std::string(row.howItReads)), std::string::npos);
    }
}

// No single line of a paste changes what the rest of it gives: a list, a
// hand selection of rows and a management page each give the same members
// with any one of these lines put among them (or the line's own member
// added), and the line is accounted for.
TEST(ReadPaste, OneLineChangesNothingElse) {
    const std::vector<std::pair<const char*, std::string>> bases = {
        {"a list", "123456701\r\n234567802\r\n345678903\r\n"},
        {"rows", TableRows(kTwelve, 3)},
        {"a management page", "张三\r\nQQ:123456701\r\n李四\r\nQQ:234567802\r\n王五\r\nQQ:345678903\r\n"},
    };
    const std::string three = "123456701" + kSuffix + "234567802" + kSuffix + "345678903" + kSuffix;
    const std::string members[] = {three, TwelveAddresses(3), three};
    const char* const lines[] = {"关于腾讯\t服务协议\t隐私政策\t客服中心", "以上", "一班：", "张三 13812345678 123456789",
                                 "88889999", "班长(3)", "读书会(123456789)"};
    for (std::size_t b = 0; b < bases.size(); ++b) {
        for (const char* line : lines) {
            SCOPED_TRACE(std::string(bases[b].first) + " with " + line);
            const std::string paste = bases[b].second + line + "\r\n";
            const Outcome outcome = ReadPaste(paste.c_str(), BuiltInMatcher());
            EXPECT_EQ(std::string(outcome.lines.View()).substr(0, members[b].size()), members[b]);
            EXPECT_EQ(outcome.account.size(), DigitRunsOf(paste).size());
        }
    }
}

// The engine runs only where brackets explain the paste, and its failure is
// told as the design says, with no line.
TEST(ReadPaste, TheEngineRunsWhereBracketsExplainThePaste) {
    int runs = 0;
    const PatternMatcher failing = [&runs](TextRef, TextRef) -> std::optional<std::vector<std::string>> {
        ++runs;
        return std::nullopt;
    };
    struct Case { const char* name; const char* paste; bool runs; };
    const Case cases[] = {
        {"a bracketed number", "甲(12345)", true},
        {"the older page's lines", "群成员\r\n1 张三(10001) 群主\r\n2 李四(10002) 成员", true},
        {"a bracketed short number", "班长(3)\r\n123456701", false},
        {"full-width brackets, full-width digits", "（12345）\r\n(１２３４５)", false},
        {"a list with one nickname(number) line", "123456701\r\n王五(234567802)\r\n345678903", false},
        {"a member row", "123456701\t男\t3年", false},
        {"a chat's senders", "甲(10001) 08:00:00\r\n早", false},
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

// The older page's engine gets the lines from the first it reads to the
// last, no more.
TEST(ReadPaste, TheEngineGetsTheOlderPagesLinesAlone) {
    std::vector<std::string> subjects;
    const PatternMatcher recording = [&](TextRef pattern, TextRef subject) {
        subjects.emplace_back(subject.View());
        return BuiltInMatcher()(pattern, subject);
    };
    const Outcome outcome = ReadPaste("群成员 共 2 人\r\n张三(123456)\r\n李四(234567)\r\n以上", recording);
    EXPECT_EQ(outcome.lines.View(), "123456" + kSuffix + "234567" + kSuffix);
    EXPECT_EQ(subjects, (std::vector<std::string>{"张三(123456)\r\n李四(234567)"}));
}

// What the output box holds already is not added again, on today's kinds:
// the message says how many were there, and the question keeps the copy's
// own counts. The older page's lines are left as they are.
TEST(LeaveOutHeld, WhatTheOutputBoxHoldsIsNotAddedAgain) {
    const std::string three = "123456701" + kSuffix + "234567802" + kSuffix + "345678903" + kSuffix;
    const std::string list = "123456701\r\n234567802\r\n345678903\r\n";
    struct Case {
        const char* name;
        std::string paste, box;
        std::string lines, message;
    };
    const Case cases[] = {
        {"an empty box", list, "", three, ""},
        {"a box of other addresses and typed words", list, "999999999@qq.com\r\n给老师的：\r\n123456789", three, ""},
        {"a box that holds them all", list, three, "",
         "这 3 个邮箱地址右边的框里都已经有了，没有再添加。要重新取出全部地址，请先清空右边的框（在框里点一下，按 Ctrl+A、Delete）。"},
        {"a box that holds some, typed in its own way", list, "  234567802@QQ.com \r\n其他\r\n123456701@qq.com", "345678903" + kSuffix,
         "已添加 1 个邮箱地址；另外 2 个右边的框里已经有了，没有再添加。"},
        {"... and what the paste tells", "888\r\n" + list, "123456701@qq.com\r\n", "234567802" + kSuffix + "345678903" + kSuffix,
         "已添加 2 个邮箱地址；另外 1 个右边的框里已经有了，没有再添加。\r\n\r\n" + ShortLinesLeftOut({"888"})},
        {"a box whose last line has no line break", list, "345678903@qq.com", "123456701" + kSuffix + "234567802" + kSuffix,
         "已添加 2 个邮箱地址；另外 1 个右边的框里已经有了，没有再添加。"},
        {"the older page keeps its repeats", "张三(123456) 李四(123456)", "123456@qq.com\r\n",
         "123456" + kSuffix + "123456" + kSuffix, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = LeaveOutHeld(ReadPaste(c.paste.c_str(), BuiltInMatcher()), c.box);
        EXPECT_EQ(outcome.lines.View(), c.lines);
        EXPECT_EQ(outcome.lineCount, LineCount(c.lines));
        if (c.message.empty()) {
            EXPECT_FALSE(outcome.message.has_value()) << outcome.message->text.View();
        } else {
            ASSERT_TRUE(outcome.message.has_value());
            EXPECT_EQ(outcome.message->text.View(), c.message);
            EXPECT_FALSE(outcome.message->error);
        }
    }
    // A partial copy asks with its own counts, whatever the box holds.
    const std::string partial = TablePage(kCountLine, 3);
    const Outcome asked = LeaveOutHeld(ReadPaste(partial.c_str(), BuiltInMatcher()), TwelveAddresses(2));
    ASSERT_TRUE(asked.question.has_value());
    EXPECT_EQ(asked.question->text.View(), MissingMembers(12, 3, 3));
    EXPECT_EQ(asked.lines.View(), TwelveAddresses(3).substr(TwelveAddresses(2).size()));
}

// The decision, from claims alone: which claim reads which lines.
TEST(Decide, FromClaimsAlone) {
    using S = Strength;
    struct Case {
        const char* name;
        std::vector<Claim> claims;
        std::vector<uint32_t> numberLines;
        uint32_t lineCount;
        std::optional<std::size_t> primary;
        std::vector<LineClaim> owned;
        LineClaim named;
    };
    const Case cases[] = {
        {"a strong claim of half the lines reads them, the rest goes to the next",
         {{{{0, 10}}, S::Strong}, {{{0, 12}}, S::Plain}}, {1, 3, 5, 7, 10, 11}, 12, 0,
         {{{0, 10}}, {{10, 12}}}, {}},
        {"a strong claim of less than half gives way to the one that explains most",
         {{{{0, 2}}, S::Strong}, {{{0, 6}}, S::Plain}}, {0, 2, 3, 4, 5}, 6, 1, {{}, {{0, 6}}}, {}},
        {"of two that explain as many, the stronger", {{{{0, 3}}, S::Weak}, {{{0, 3}}, S::Plain}}, {0, 1, 2}, 3, 1,
         {{}, {{0, 3}}}, {}},
        {"... then the first in the table", {{{{0, 3}}, S::Plain}, {{{0, 3}}, S::Plain}}, {0, 1, 2}, 3, 0,
         {{{0, 3}}, {}}, {}},
        {"a line nobody explains is named", {{{{0, 2}}, S::Strong}, {{{4, 5}}, S::Plain}}, {0, 1, 3, 4}, 5, 0,
         {{{0, 2}}, {{4, 5}}}, {{3, 4}}},
        {"a part goes to the claim that explains most of it", {{{{0, 4}}, S::Strong}, {{{4, 5}}, S::Plain}, {{{4, 7}}, S::Plain}},
         {0, 1, 2, 4, 5, 6}, 7, 0, {{{0, 4}}, {}, {{4, 7}}}, {}},
        {"no number line: the first claim that is not weak", {{{{0, 1}}, S::Weak}, {{{2, 3}}, S::Plain}}, {}, 3, 1,
         {{}, {{2, 3}}}, {}},
        {"no claim at all: every number line named", {{{}, S::Plain}}, {0, 2}, 3, std::nullopt, {{}}, {{0, 1}, {2, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Decision decision = Decide(c.claims, c.numberLines, c.lineCount);
        EXPECT_EQ(decision.primary, c.primary);
        EXPECT_EQ(decision.owned, c.owned);
        EXPECT_EQ(decision.named, c.named);
    }
}

// Lines end at CR LF, LF or a lone CR; cells at a tab; the tab that ends a
// line starts no cell; a line of blanks holds none. Runs of digits of either
// width, five or more, are the paste's number runs.
TEST(Paste, LinesCellsAndRuns) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::vector<std::string>> lines;  // each line's cells, blanks trimmed
        std::vector<bool> tabAfter;                    // each cell in turn
        std::vector<std::pair<std::string, uint32_t>> runs;  // each run and its line
    };
    const Case cases[] = {
        {"CR LF, LF and a lone CR", "a\r\nb\nc\rd", {{"a"}, {"b"}, {"c"}, {"d"}}, {false, false, false, false}, {}},
        {"a break at the end opens no line", "a\r\n", {{"a"}}, {false}, {}},
        {"blank lines hold no cell", "a\r\n \t　\r\n\r\nb", {{"a"}, {}, {}, {"b"}}, {false, false}, {}},
        {"the tab that ends a line", "张三\t\r\n1\t男", {{"张三"}, {"1", "男"}}, {true, true, false}, {}},
        {"empty cells between tabs and before the first", "\t1\t\t2\t", {{"", "1", "", "2"}},
         {true, true, true, true}, {}},
        {"blanks around a cell", " 甲 \t　乙　", {{"甲", "乙"}}, {true, false}, {}},
        // 埃 is B0 A3: after it, a byte A3 is no full-width digit's start.
        {"runs of five digits or more, either width, mixed", "1234 12345\r\n１２３４５x12３45\r\n埃埃埃埃埃埃12345",
         {{"1234 12345"}, {"１２３４５x12３45"}, {"埃埃埃埃埃埃12345"}}, {false, false, false},
         {{"12345", 0}, {"１２３４５", 1}, {"12３45", 1}, {"12345", 2}}},
        // A byte from 0x80 up takes the byte after it, a digit too: the run is the digits after them.
        {"a lead byte before digits", "\xB0" "3456701", {{"\xB0" "3456701"}}, {false}, {{"456701", 0}}},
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
        ASSERT_EQ(paste.Runs().size(), c.runs.size());
        for (std::size_t i = 0; i < c.runs.size(); ++i) {
            EXPECT_EQ(paste.TextOf(paste.Runs()[i]), c.runs[i].first);
            EXPECT_EQ(paste.Runs()[i].line, c.runs[i].second);
        }
    }
}

}  // namespace
