// What web pages and other programs may throw at the tool: huge pastes, long
// digit runs, characters the code page lacks. (Group numbers full of syntax:
// the page opener's tests.)
// Each must end in the same lines as an ordinary paste would give, and the
// output box keeps its text wherever nothing was extracted.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainWindow.h"
#include "extract/ExtractClick.h"
#include "regex/BuiltInRegExp.h"
#include "tests/support/MessageBoxSpy.h"
#include "tests/support/WindowTesting.h"

namespace {

class HostileInput : public MainWindowTest {
protected:
    void ClickExtract() { SendMessage(Get(ControlName::ExtractButton), BM_CLICK, 0, 0); }
    MessageBoxSpy spy;
};

std::size_t CountLines(const std::string& text) {
    std::size_t lines = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
    return lines;
}

TEST_F(HostileInput, MillionCharacterPasteIsTakenWhole) {
    std::string page;
    int members = 0;
    while (page.size() < 1000000) {
        page += "群成员昵称很长很长的一个名字 Some Latin text, (not a number) 2026/12/16 ";
        page += "(" + std::to_string(100000 + members++) + ")\r\n";
    }
    SetTextOf(Get(ControlName::PasteBox), page);
    ASSERT_EQ(TextOf(Get(ControlName::PasteBox)).size(), page.size());
    ClickExtract();
    const std::string output = TextOf(Get(ControlName::OutputBox));
    EXPECT_EQ(CountLines(output), static_cast<std::size_t>(members));
    EXPECT_EQ(output.substr(0, 17), "100000@qq.com\r\n10");
    EXPECT_TRUE(spy.Seen().empty());
}

TEST_F(HostileInput, FiftyThousandBracketedNumbers) {
    std::string page, expected;
    for (int i = 10001; i <= 60000; ++i) {
        page += "(" + std::to_string(i) + ")" + (i % 10 == 0 ? "\r\n" : "");
        expected += std::to_string(i) + "@qq.com\r\n";
    }
    SetTextOf(Get(ControlName::PasteBox), page);
    ClickExtract();
    EXPECT_EQ(TextOf(Get(ControlName::OutputBox)), expected);
    EXPECT_TRUE(spy.Seen().empty());
}

// Hundreds of thousands of digits on one line go through the extraction
// itself, not through an edit control: Wine's edit control lays out a single
// long line in a time that grows with the square of its length (the
// benchmark's worst cases time it), and the control is the platform's, not
// ours. Half a million on the x86_64 build; on the 32-bit build Wine's class runs out of
// room for runs that long (its Execute fails from a few hundred thousand on,
// sooner once the process has held large texts), so there it is 100,000.
TEST(HostileText, BracketThenHundredsOfThousandsOfDigits) {
    MessageBoxSpy spy;
    const std::string digits(sizeof(void*) == 4 ? 100000 : 500000, '7');
    for (const char* engine : {kRegexEngineProgId, kBuiltInRegExpProgId}) {
        SCOPED_TRACE(engine);
        spy.Clear();
        std::string lines;
        const auto write = [&](const Text& line) { lines.append(line.View()); };
        // No bracketed number: a line of a list, its one number.
        EXPECT_EQ(ExtractMemberAddresses(("(" + digits).c_str(), write, engine), 1);
        EXPECT_EQ(lines, digits + "@qq.com\r\n");
        EXPECT_TRUE(spy.Seen().empty());

        lines.clear();
        EXPECT_EQ(ExtractMemberAddresses(("((" + digits + ")").c_str(), write, engine), 1);
        EXPECT_EQ(lines, digits + "@qq.com\r\n");
        EXPECT_TRUE(spy.Seen().empty());
    }
}

TEST_F(HostileInput, CharactersOutsideTheCodePage) {
    SetWindowText(Get(ControlName::PasteBox), L"\U0001F600 成员(12345) \u0E01\u0E02(45678)\U0001F9D1\u200D(77777)");
    SetWindowText(Get(ControlName::OutputBox), L"\U0001F600:");
    ClickExtract();
    const std::string output = TextOf(Get(ControlName::OutputBox));
    EXPECT_EQ(output.substr(output.find(':')), ":\r\n12345@qq.com\r\n45678@qq.com\r\n77777@qq.com\r\n");
    EXPECT_TRUE(spy.Seen().empty());
}

}  // namespace
