// Member address extraction against real edit controls and real message boxes.
#include "extract/MemberAddresses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/EditBox.h"
#include "tests/support/MessageBoxSpy.h"

namespace {

const std::string kSuffix = "@qq.com\r\n";
// The system's class, and the built-in engine that stands in where it is missing.
const char* const kEngines[] = {kSystemRegExpProgId, kBuiltInRegExpProgId};

struct Box { const char* text; bool stopIcon; };

// The same copy with LF line ends, as a copy saved on another system has them.
std::string Lf(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c != '\r') out += c;
    }
    return out;
}

class ExtractClick : public ::testing::Test {
protected:
    void Click(const char* engine = kRegexEngineProgId) { OnExtractClick(paste.Get(), output.Get(), engine); }
    void ExpectBoxes(const std::vector<Box>& expected) {
        ASSERT_EQ(spy.Seen().size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const SeenBox& seen = spy.Seen()[i];
            EXPECT_EQ(seen.caption, "信息：");
            EXPECT_EQ(seen.text, expected[i].text);
            EXPECT_EQ(seen.stopIcon, expected[i].stopIcon);
            EXPECT_EQ(seen.anyIcon, expected[i].stopIcon) << "style 0 shows no icon";
            EXPECT_TRUE(IsPlainOkBox(seen)) << "an OK button alone";
            EXPECT_TRUE(IsModalFor(seen, paste.Get())) << "owned by the boxes' window, which takes no input meanwhile";
        }
    }

    // A paste and exactly the lines it gives, with no message.
    struct PageCase { const char* name; std::string page; std::string lines; };
    // Clicks once on each page with each engine, into an empty output box.
    void ExpectEachPageGivesItsLines(const std::vector<PageCase>& cases) {
        for (const char* engine : kEngines) {
            for (const PageCase& c : cases) {
                SCOPED_TRACE(std::string(c.name) + ", " + engine);
                spy.Clear();
                paste.SetText(c.page);
                output.SetText("");
                Click(engine);
                EXPECT_EQ(output.GetText(), c.lines);
                EXPECT_TRUE(spy.Seen().empty());
            }
        }
    }

    EditBox paste;
    EditBox output;
    MessageBoxSpy spy;
};

TEST_F(ExtractClick, PastedPagesBecomeAddressLines) {
    struct Case {
        const char* name;
        std::string page;
        std::string outputBefore;
        std::string outputAfter;
        std::vector<Box> boxes;
    };
    const Case cases[] = {
        {"empty paste is refused", "", "kept", "kept", {{"请输入页面内容！", false}}},
        {"blanks only", "   ", "kept", "kept", {{"匹配失败，请检检查正则语句是否有误，数量：0", true}}},
        {"line breaks only", "\r\n\r\n", "", "", {{"匹配失败，请检检查正则语句是否有误，数量：0", true}}},
        {"two members in order", "甲(123)乙(456)", "", "123" + kSuffix + "456" + kSuffix, {}},
        {"duplicates kept", "(77) x (77)", "", "77" + kSuffix + "77" + kSuffix, {}},
        {"any length", "(3)", "", "3" + kSuffix, {}},
        {"letters, blanks and full-width brackets", "(12a) ( 123 ) （123）", "kept", "kept",
         {{"匹配失败，请检检查正则语句是否有误，数量：0", true}}},
        {"full-width digits, and full-width brackets around ASCII digits", "(１２３) （1607243446） ( １２３ )", "kept",
         "kept", {{"匹配失败，请检检查正则语句是否有误，数量：0", true}}},
        {"doubled brackets", "((123))", "", "123" + kSuffix, {}},
        {"existing text without a line break: the lines start on a new line", "(5)", "typed",
         "typed\r\n5" + kSuffix, {}},
        {"existing text ending in a lone line feed", "(4)", "typed\n", "typed\n\r\n4" + kSuffix, {}},
        {"existing lines stay", "(6)", "1@qq.com\r\n", "1@qq.com\r\n6" + kSuffix, {}},
        {"a realistic page", "群成员\r\n1 张三(10001) 群主 2020-01-01\r\n2 Bob(20002) 管理员\r\n", "",
         "10001" + kSuffix + "20002" + kSuffix, {}},
    };
    for (const char* engine : kEngines) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + engine);
            spy.Clear();
            paste.SetText(c.page);
            output.SetText(c.outputBefore);
            Click(engine);
            EXPECT_EQ(output.GetText(), c.outputAfter);
            ExpectBoxes(c.boxes);
        }
    }
}

// Today's member pages, copied whole from the browser (select all, copy).
// The member table: per member an index line, a nickname line, a card line
// when the member has a card, then the row: the number, the gender cell, Q-age,
// join date, an optional level cell, last-speak date. The management page: the
// nickname, then "QQ:" and the number at the start of the next line. Only the
// members' own numbers count: bracketed digits in nicknames, cards, the level
// cell or the group drop-down are no members.
TEST_F(ExtractClick, TodaysPagesGiveExactlyTheirMembers) {
    const std::string table =
        "群成员管理\r\n我的群(123456)\r\n成员\t群名片\tQQ号\t性别\tQ龄\t入群时间\t等级(积分)\t最后发言\r\n"
        "1\t\r\n张三\t\r\n22届 吉他\r\n123456789\t男\t4年\t2020/08/26\t12(340)\t2020/08/27\t\r\n"
        "2\t\r\n7\t\r\n987654321\t未知\t3年\t2020/08/27\t2020/08/27\t\r\n"
        "3\t\r\n小明(88888)\t\r\n电话(13812345678)\r\n20002\t女\t10年\t2016/01/02\t3(20)\t2026/12/01\t\r\n"
        "4\t\r\n12345\t\r\n班长(3)\r\n55555\t男\t1年\t2025/09/01\t2026/11/30\t\r\n"
        "5\t\r\n（66666）\t\r\n((77777))\r\n30003\t女\t2年\t2024/05/05\t2024/05/06\t\r\n";
    const std::string tableLines =
        "123456789" + kSuffix + "987654321" + kSuffix + "20002" + kSuffix + "55555" + kSuffix + "30003" + kSuffix;
    const std::string manage =
        "群管理\r\n我的群(123456)\r\n成员\t群名片\t身份\t入群时间\t最后发言\r\n"
        "张三(88888)\r\nQQ:123456789\t22届 吉他\t成员\t2020-08-26\t2020-08-27\r\n"
        "李四\r\nQQ：222333444\t电话(13812345678)\t管理员\t2019-01-01\t2026-12-01\r\n"
        "共 12 人(第 1 页)\r\n";
    const std::string manageLines = "123456789" + kSuffix + "222333444" + kSuffix;
    const std::vector<PageCase> cases = {
        {"member table, CR LF", table, tableLines},
        {"member table, LF", Lf(table), tableLines},
        {"a member listed twice", table + "6\t\r\n张三\t\r\n123456789\t男\t4年\t2020/08/26\t2020/08/27\t\r\n",
         tableLines + "123456789" + kSuffix},
        {"the gender cell ends the line", "甲(1)\r\n10001\t男\r\n10002\t女", "10001" + kSuffix + "10002" + kSuffix},
        {"management page, either colon", manage, manageLines},
        {"management page, LF", Lf(manage), manageLines},
        {"management labels in any case, blanks after the colon", "qq: 10001\r\nQq：10002\r\n",
         "10001" + kSuffix + "10002" + kSuffix},
        {"rows among bracketed numbers: the rows alone", "甲(111)\r\n40004\t女\t1年\r\n乙(222)",
         "40004" + kSuffix},
        {"table and management rows together, in page order", "QQ:10001\r\n10002\t男\t1年\r\nQQ:10003",
         "10001" + kSuffix + "10002" + kSuffix + "10003" + kSuffix},
        // Look-alikes of a row: the bracket rule as on any older page.
        {"a tab and a word that is not a gender cell", "甲(111)\r\n123456\t成员\t1年\r\n654321\t男生\t1年\r\n",
         "111" + kSuffix},
        {"a nickname line of digits, then a nickname 男", "1\t\r\n12345\t\r\n男\t\r\n甲(9)", "9" + kSuffix},
        {"the row not at the start of a line", "甲(8) 10001\t男\t1年\r\n x10002\t女\t", "8" + kSuffix},
        {"the label not at the start of a line", "我的QQ:10001\r\n (QQ:10002)\r\n甲(7)", "7" + kSuffix},
        {"full-width digits in a row", "１２３\t男\t\r\n甲(6)", "6" + kSuffix},
        {"a label without digits", "QQ:\r\nQQ：abc\r\n(5)", "5" + kSuffix},
    };
    ExpectEachPageGivesItsLines(cases);
}

// Pastes shaped like real copies of today's member table and management
// page, where the platform's robot accounts are members too: the robots have
// no mailbox and get no line; every other member gets its line as ever.
TEST_F(ExtractClick, TheRobotsOfThePlatformGetNoAddress) {
    // A copy as a browser gives it: the index line (sometimes with the empty
    // checkbox cell in front), the nickname line, a card line for some, then
    // the row. Nicknames of a digit alone and of blanks, cards with full-width
    // brackets and digits, a card cut short.
    const std::string table =
        "我的读书会(1942965373)\r\n成员\t群名片\tQQ号\t性别\tQ龄\t入群时间\t最后发言\r\n"
        "\t1\t\r\n张三\t\r\n22届 吉他\r\n123456789\t男\t4年\t2020/08/26\t2020/08/27\t\r\n"
        "\t2\t\r\n7\t\r\n平高一（８）班\r\n987654321\t女\t3年\t2020/08/27\t2020/08/27\t\r\n"
        "31\t\r\nQ群管家\t\r\n2854196310\t未知\t3年\t2020/08/27\t2020/08/27\t\r\n"
        "32\t\r\nQQ官方\t\r\n2854196320\t未知\t3年\t2020/08/27\t2020/08/27\t\r\n"
        "33\t\r\n   \t\r\n研一 李娜(2021)…\r\n20002\t未知\t10年\t2016/01/02\t2026/12/01\t\r\n";
    const std::string members = "123456789" + kSuffix + "987654321" + kSuffix + "20002" + kSuffix;
    const std::string robotsOnly =
        "31\t\r\nQ群管家\t\r\n2854196310\t未知\t3年\t2020/08/27\t2020/08/27\t\r\n"
        "32\t\r\nQQ官方\t\r\n2854196320\t未知\t3年\t2020/08/27\t2020/08/27\t\r\n";
    const std::vector<PageCase> cases = {
        {"robots between members, CR LF", table, members},
        {"robots between members, LF", Lf(table), members},
        {"a robot on the management page", "李四\r\nQQ:2854196310\r\n张三\r\nQQ：123456789\r\n", "123456789" + kSuffix},
        {"a robot's label after a tab", "Q群管家\tQQ:2854216101\t成员\r\n张三\tQQ:10001\t成员\r\n", "10001" + kSuffix},
        {"one digit off a robot is a person", "2854196311\t男\r\n2854196319\t女\r\n2854196321\t未知\r\n",
         "2854196319" + kSuffix + "2854196321" + kSuffix},
        {"a robot listed twice among members", robotsOnly + table + robotsOnly, members},
        {"an older page names robots in brackets, and gets them as it always did",
         "群成员\r\n1 Q群管家(2854196310) 成员\r\n2 张三(10001) 群主\r\n", "2854196310" + kSuffix + "10001" + kSuffix},
    };
    ExpectEachPageGivesItsLines(cases);
}

// A copy whose rows are all the platform's robots holds no member who can
// receive mail: nothing found, told as for any page without members, and the
// bracketed digits around them (the group's own number) are not read instead.
TEST_F(ExtractClick, APasteOfRobotsAloneFindsNothing) {
    const std::string pages[] = {
        "我的读书会(1942965373)\r\n31\t\r\nQ群管家\t\r\n2854196310\t未知\t3年\t2020/08/27\t2020/08/27\t\r\n"
        "32\t\r\nQQ官方(10001)\t\r\n2854196320\t未知\t3年\t2020/08/27\t2020/08/27\t\r\n",
        "我的读书会(1942965373)\r\nQ群管家\r\nQQ:2854196310\r\n",
    };
    for (const char* engine : kEngines) {
        for (const std::string& page : pages) {
            SCOPED_TRACE(engine);
            spy.Clear();
            paste.SetText(page);
            output.SetText("kept");
            Click(engine);
            EXPECT_EQ(output.GetText(), "kept");
            ExpectBoxes({{"匹配失败，请检检查正则语句是否有误，数量：0", true}});
        }
    }
}

// Every robot account known from the public lists of the platform's
// official robots gives no line, in a row and in a label.
TEST(ExtractMemberAddresses, EveryKnownRobotIsLeftOut) {
    const char* const robots[] = {
        "2854196306", "2854196310", "2854196311", "2854196312", "2854196314", "2854196316", "2854196318",
        "2854196320", "2854196324", "2854196925", "2854198999", "2854200449", "2854200454", "2854200554",
        "2854200812", "2854202380", "2854203763", "2854203945", "2854204259", "2854205672", "2854206897",
        "2854209495", "2854209507", "2854211316", "2854211389", "2854211892", "2854213468", "2854213893",
        "2854214473", "2854214686", "2854214941", "2854214963", "2854215747", "2854216101",
    };
    std::string page;
    for (const char* robot : robots) page += std::string(robot) + "\t未知\t3年\r\nQQ:" + robot + "\r\n";
    page += "10001\t男\t1年\r\n";
    MessageBoxSpy spy;
    for (const char* engine : kEngines) {
        std::string lines;
        const int32_t count =
            ExtractMemberAddresses(page.c_str(), [&](const Text& line) { lines.append(line.View()); }, engine);
        EXPECT_EQ(count, 1) << engine;
        EXPECT_EQ(lines, "10001" + kSuffix) << engine;
    }
    EXPECT_TRUE(spy.Seen().empty());
}

// A copy laid out otherwise: the browser puts every cell of the table on a
// line of its own (no tabs), under the page's heading with the group's own
// number in brackets. A number alone on its line followed by a gender cell
// alone on the next is a member's row; nothing else is.
TEST_F(ExtractClick, ACopyWithEveryCellOnALineOfItsOwn) {
    const std::string cells =
        "我的群(123456)\r\n成员\r\n群名片\r\nQQ号\r\n性别\r\nQ龄\r\n入群时间\r\n最后发言\r\n"
        "1\r\n张三\r\n22届 吉他(3)\r\n123456789\r\n男\r\n4年\r\n2020/08/26\r\n2020/08/27\r\n"
        "2\r\n7\r\n987654321\r\n未知\r\n3年\r\n2020/08/27\r\n2020/08/27\r\n"
        "3\r\nQ群管家\r\n2854196310\r\n未知\r\n3年\r\n2020/08/27\r\n2020/08/27\r\n"
        "4\r\n小明(88888)\r\n20002\r\n女\r\n10年\r\n2016/01/02\r\n2026/12/01\r\n";
    const std::string members = "123456789" + kSuffix + "987654321" + kSuffix + "20002" + kSuffix;
    const std::vector<PageCase> cases = {
        {"CR LF", cells, members},
        {"LF", Lf(cells), members},
        // Look-alikes: the bracket rule reads them as ever.
        {"a number line, then a nickname that begins with 男", "群(1)\r\n123456789\r\n男神\r\n987654321\r\n女士\r\n",
         "1" + kSuffix},
        {"the running index, then a nickname 男", "群(1)\r\n1\r\n男\r\n12\r\n女\r\n", "1" + kSuffix},
        {"a blank line between the number and the gender", "群(1)\r\n123456789\r\n\r\n男\r\n", "1" + kSuffix},
        {"the number with more on its line", "群(1)\r\n123456789 张三\r\n男\r\n", "1" + kSuffix},
    };
    ExpectEachPageGivesItsLines(cases);
}

// The management page's label stands at the start of a line, or at the start
// of a cell when the browser puts the nickname and the label on one line;
// either colon. Bracketed digits in the group drop-down and the nicknames are
// no members.
TEST_F(ExtractClick, ManagementCopiesGiveTheirLabelsWhereverACellStarts) {
    const std::string heading = "群管理\r\n我的读书会(1942965373)\r\n成员\t群名片\t身份\t入群时间\t最后发言\r\n";
    const std::string members = "123456789" + kSuffix + "222333444" + kSuffix + "10001" + kSuffix;
    const std::string atLineStarts =
        heading + "张三(88888)\r\nQQ:123456789\t22届\t成员\r\n李四\r\nQQ：222333444\t成员\r\n王五(3)\r\nQQ:10001\r\n";
    const std::string afterTabs =
        heading + "张三(88888)\tQQ:123456789\t22届\t成员\r\n李四\tQQ：222333444\t成员\r\n王五(3)\tQQ: 10001\t成员\r\n";
    const std::string both =
        heading + "张三(88888)\tQQ:123456789\t成员\r\n李四\r\nQQ：222333444\r\n\t王五(3)\t\tqq:10001\t成员\r\n";
    ExpectEachPageGivesItsLines({
        {"labels at the start of a line, CR LF", atLineStarts, members},
        {"labels at the start of a line, LF", Lf(atLineStarts), members},
        {"labels after a tab, CR LF", afterTabs, members},
        {"labels after a tab, LF", Lf(afterTabs), members},
        {"both in one copy, CR LF", both, members},
        {"both in one copy, LF", Lf(both), members},
    });
}

// The whole member table on one line per member, as a browser copies a
// table's rows: the number cell after a tab, the gender cell next.
TEST_F(ExtractClick, ARowWithAllItsCellsOnOneLine) {
    const std::string rows =
        "我的群(123456)\r\n\t成员\t群名片\tQQ号\t性别\r\n"
        "\t1\t张三\t22届(3)\t123456789\t男\t4年\r\n\t2\t男\t\t987654321\t女\t1年\r\n\t3\t12345\t\t20002\t未知\r\n";
    const std::string members = "123456789" + kSuffix + "987654321" + kSuffix + "20002" + kSuffix;
    ExpectEachPageGivesItsLines({{"CR LF", rows, members}, {"LF", Lf(rows), members}});
}

// A table copy with no member rows among the look-alikes is an older page: its
// bracketed numbers, or the no-match message as ever.
TEST_F(ExtractClick, LookAlikesOfRowsAloneFindNothing) {
    for (const char* engine : kEngines) {
        SCOPED_TRACE(engine);
        spy.Clear();
        paste.SetText("1\t\r\n12345\t\r\n99999\t成员\t\r\nQQ号\t性别\r\n");
        output.SetText("kept");
        Click(engine);
        EXPECT_EQ(output.GetText(), "kept");
        ExpectBoxes({{"匹配失败，请检检查正则语句是否有误，数量：0", true}});
    }
}

// The quick look for rows never passes over a paste in which the row pattern
// finds one, whatever the engine; and an ordinary older page is spared.
TEST(MayHoldMemberRows, NeverMissesARow) {
    const char* const withRows[] = {
        "10001\t男", "x\r\n10001\t女\t", "10001\t未知", "10001\n男", "x\r\n10001\r\n女\r\n", "a\t10001\t未知",
        "QQ:1", "qq:1", "qQ：1", "Qq: 1", "a\nQQ:1", "甲\r\nQQ：123", "张三\tQQ:123",
    };
    for (const char* engine : kEngines) {
        for (const char* page : withRows) {
            RegexObject regex(engine);
            ASSERT_TRUE(RunMemberRule(regex, MemberRule::Rows, page));
            EXPECT_GT(regex.GetMatchCount(), 0) << page << ", " << engine;
            EXPECT_TRUE(MayHoldMemberRows(page)) << page;
        }
    }
    const char* const older[] = {
        "", "群成员\r\n1 张三(10001) 群主 2020-01-01 12:30\r\n", "成员\t群昵称\tQQ号\t性别\r\n1\t小明(123)\t成员\r\n",
        "Q:1", "Q：1", ":QQ",
    };
    for (const char* page : older) EXPECT_FALSE(MayHoldMemberRows(page)) << page;
}

// Nicknames are full of decorative characters. A character that code page 936
// lacks never becomes a different one that looks like it: superscript,
// subscript, Arabic-Indic and mathematical digits are no member number, and
// neither are the full-width and circled digits, which keep codes of their own.
TEST_F(ExtractClick, LookAlikeDigitsAreNoMemberNumbers) {
    struct Case { const char* name; const wchar_t* page; std::string output; };
    const Case cases[] = {
        {"superscript", L"\u1D38\u1D49\u1D5B\u1D49\u02E1(\u00B2\u00B3\u00B9) \u7532(123)", "123" + kSuffix},
        {"subscript", L"(\u2081\u2082)(45)", "45" + kSuffix},
        {"Arabic-Indic", L"(\u0663)(\u0661\u0662)(6)", "6" + kSuffix},
        {"mathematical bold", L"(\U0001D7CF\U0001D7D0)(78)", "78" + kSuffix},
        {"full-width and circled", L"(\uFF11\uFF12)(\u2460)(9)", "9" + kSuffix},
        {"a nickname of emoji and rare characters before a number",
         L"\U0001F600\U00020BB7\u5409(10001) \U0001F9D1\u200D\U0001F4BB(20002)", "10001" + kSuffix + "20002" + kSuffix},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spy.Clear();
        SetWindowText(paste.Get(), c.page);
        output.SetText("");
        Click();
        EXPECT_EQ(output.GetText(), c.output);
        EXPECT_TRUE(spy.Seen().empty());
    }
}

TEST_F(ExtractClick, SecondPressAppendsAgain) {
    paste.SetText("(1)(2)");
    Click();
    Click();
    EXPECT_EQ(output.GetText(), "1" + kSuffix + "2" + kSuffix + "1" + kSuffix + "2" + kSuffix);
    EXPECT_TRUE(spy.Seen().empty());
}

TEST_F(ExtractClick, ThousandsOfMembers) {
    std::string page, expected;
    for (int i = 0; i < 3000; ++i) {
        const std::string number = std::to_string(1000000 + i * 7);
        page += "昵称" + std::to_string(i) + "(" + number + ") 成员 2025-0" + std::to_string(1 + i % 9) + "-01\r\n";
        expected += number + kSuffix;
    }
    paste.SetText(page);
    Click();
    EXPECT_EQ(output.GetText(), expected);
    EXPECT_TRUE(spy.Seen().empty());
}

TEST(ExtractMemberAddresses, MissingEngineTellsTheUserAndWritesNothing) {
    MessageBoxSpy spy;
    std::vector<std::string> lines;
    const int32_t count = ExtractMemberAddresses(
        "甲(123)", [&](const Text& line) { lines.emplace_back(line.View()); }, "Velmora.NoSuchEngine");
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(lines.empty());
    ASSERT_EQ(spy.Seen().size(), 1u);
    EXPECT_EQ(spy.Seen()[0].text, "正则创建失败，请检查正则表达式语句是否有误！");
    EXPECT_TRUE(spy.Seen()[0].stopIcon);
}

TEST(ExtractMemberAddresses, HandsEachLineOverInMatchOrder) {
    MessageBoxSpy spy;
    std::vector<std::string> lines;
    const int32_t count =
        ExtractMemberAddresses("(3)(1)(2)", [&](const Text& line) { lines.emplace_back(line.View()); });
    EXPECT_EQ(count, 3);
    EXPECT_EQ(lines, (std::vector<std::string>{"3" + kSuffix, "1" + kSuffix, "2" + kSuffix}));
    EXPECT_TRUE(spy.Seen().empty());
}

}  // namespace
