// Member address extraction against real edit controls and real message boxes.
#include "extract/ExtractClick.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "tests/cases/PasteCases.h"
#include "tests/support/EditBox.h"
#include "tests/support/MessageBoxSpy.h"

namespace {

// The system's class, and the built-in engine that stands in where it is missing.
const char* const kEngines[] = {kSystemRegExpProgId, kBuiltInRegExpProgId};

struct Box { std::string text; bool stopIcon; };

// What the user reads when a paste gives no member at all.
const std::string kNothingRead = NothingRead();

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
        {"blanks only", "   ", "kept", "kept", {{kNothingRead, true}}},
        {"line breaks only", "\r\n\r\n", "", "", {{kNothingRead, true}}},
        {"two members in order", "甲(12345)乙(45678)", "", "12345" + kSuffix + "45678" + kSuffix, {}},
        {"duplicates kept", "(77777) x (77777)", "", "77777" + kSuffix + "77777" + kSuffix, {}},
        {"five digits or more", "(10000)(2854196310)", "", "10000" + kSuffix + "2854196310" + kSuffix, {}},
        {"fewer than five digits are no member number", "班长(3) 群成员(4) 小李(12) 阿木(2008)", "kept", "kept",
         {{kNothingRead, true}}},
        {"short ones among members", "张三(123456) 班长(3)\r\n周九(9)(901234)", "",
         "123456" + kSuffix + "901234" + kSuffix, {}},
        // No member number in brackets; read as a list's line, three numbers
        // among other signs, named (a long line cut short).
        {"letters, blanks and full-width brackets", "(12345a) ( 12345 ) （12345）", "kept", "kept",
         {{NothingRead({TwoNumbersLeftOut({"(12345a) ( 12345 ) （12345）"})}), true}}},
        {"full-width digits, and full-width brackets around ASCII digits", "(１２３４５) （1607243446） ( １２３４５ )",
         "kept", "kept", {{NothingRead({TwoNumbersLeftOut({"(１２３４５) （1607243446） ( １２３４５…"})}), true}}},
        {"doubled brackets", "((12345))", "", "12345" + kSuffix, {}},
        {"existing text without a line break: the lines start on a new line", "(55555)", "typed",
         "typed\r\n55555" + kSuffix, {}},
        {"existing text ending in a lone line feed", "(44444)", "typed\n", "typed\n\r\n44444" + kSuffix, {}},
        {"existing lines stay", "(66666)", "1@qq.com\r\n", "1@qq.com\r\n66666" + kSuffix, {}},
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
        {"a member listed twice: once", table + "6\t\r\n张三\t\r\n123456789\t男\t4年\t2020/08/26\t2020/08/27\t\r\n",
         tableLines},
        {"a copy ending at the last row's gender cell", "甲(1)\r\n10001\t男\t1年\r\n2\t\r\n乙\t\r\n10002\t女",
         "10001" + kSuffix + "10002" + kSuffix},
        {"a number and a gender cell without a Q-age: rows all the same", "甲(1)\r\n10001\t男\r\n10002\t女",
         "10001" + kSuffix + "10002" + kSuffix},
        {"management page, either colon", manage, manageLines},
        {"management page, LF", Lf(manage), manageLines},
        {"management labels in any case, blanks after the colon", "甲\r\nqq: 10001\r\n乙\r\nQq：　10002\r\n",
         "10001" + kSuffix + "10002" + kSuffix},
        {"on the table a label is a nickname or a card",
         "1\t\r\nQQ:10001\t\r\n10002\t男\t1年\t\r\n2\t\r\n乙\t\r\nQQ:10003\r\n10004\t女\t2年\t\r\n"
         "3\t\r\n丙\t\r\n10005\t女\t3年\t\r\n",
         "10002" + kSuffix + "10004" + kSuffix + "10005" + kSuffix},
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
        {"one digit off a robot is a person",
         "2854196311\t男\t1年\r\n2854196319\t女\t1年\r\n2854196321\t未知\t1年\r\n",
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
            ExpectBoxes({{kNothingRead, true}});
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
    std::string rows, labels, list;
    for (const char* robot : robots) {
        rows += std::string(robot) + "\t未知\t3年\r\n";
        labels += std::string("Q群管家\r\nQQ:") + robot + "\r\n";
        list += std::string(robot) + "\r\n";
    }
    MessageBoxSpy spy;
    for (const char* engine : kEngines) {
        for (const std::string& page : {rows + "10001\t男\t1年\r\n", labels + "甲\r\nQQ:10001\r\n", list + "10001"}) {
            std::string lines;
            const int32_t count =
                ExtractMemberAddresses(page.c_str(), [&](const Text& line) { lines.append(line.View()); }, engine);
            EXPECT_EQ(count, 1) << engine << page.substr(0, 30);
            EXPECT_EQ(lines, "10001" + kSuffix) << engine;
        }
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

// Nicknames are full of decorative characters. A character that code page 936
// lacks never becomes a different one that looks like it: superscript,
// subscript, Arabic-Indic and mathematical digits are no member number, and
// neither are the full-width and circled digits, which keep codes of their own.
TEST_F(ExtractClick, LookAlikeDigitsAreNoMemberNumbers) {
    struct Case { const char* name; const wchar_t* page; std::string output; };
    const Case cases[] = {
        {"superscript", L"\u1D38\u1D49\u1D5B\u1D49\u02E1(\u00B2\u00B3\u00B9\u00B2\u00B3) \u7532(12345)",
         "12345" + kSuffix},
        {"subscript", L"(\u2081\u2082\u2083\u2084\u2085)(45678)", "45678" + kSuffix},
        {"Arabic-Indic", L"(\u0663\u0661\u0662\u0663\u0664)(66666)", "66666" + kSuffix},
        {"mathematical bold", L"(\U0001D7CF\U0001D7D0\U0001D7CF\U0001D7D0\U0001D7CF)(78787)", "78787" + kSuffix},
        {"full-width and circled", L"(\uFF11\uFF12\uFF13\uFF14\uFF15)(\u2460\u2461\u2462\u2463\u2464)(99999)",
         "99999" + kSuffix},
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
    paste.SetText("(11111)(22222)");
    Click();
    Click();
    EXPECT_EQ(output.GetText(), "11111" + kSuffix + "22222" + kSuffix + "11111" + kSuffix + "22222" + kSuffix);
    EXPECT_TRUE(spy.Seen().empty());
}

// On today's kinds an address the output box holds already is not added
// again: a second click on the same copy adds nothing and says so; the whole
// copy after a partial one answered Yes adds the rest and says how many were
// there. A line the user typed stays as typed.
TEST_F(ExtractClick, AnAddressTheOutputBoxHoldsIsNotAddedAgain) {
    const std::string whole = TablePage(kCountLine, 12);
    paste.SetText(whole);
    output.SetText("给老师：\r\n");
    Click();
    EXPECT_EQ(output.GetText(), "给老师：\r\n" + TwelveAddresses());
    EXPECT_TRUE(spy.Seen().empty());
    Click();
    EXPECT_EQ(output.GetText(), "给老师：\r\n" + TwelveAddresses());
    ExpectBoxes({{"这 10 个邮箱地址右边的框里都已经有了，没有再添加。要重新取出全部地址，请先清空右边的框（在框里点一下，按 "
                  "Ctrl+A、Delete）。",
                  false}});

    spy.Clear();
    output.SetText("");
    paste.SetText(TablePage(kCountLine, 3));
    spy.Answer(IDYES);
    Click();
    spy.Answer(0);
    ASSERT_EQ(spy.Seen().size(), 1u);
    EXPECT_EQ(spy.Seen()[0].text, MissingMembers(12, 3, 3));
    spy.Clear();
    paste.SetText(whole);
    Click();
    EXPECT_EQ(output.GetText(), TwelveAddresses());
    ExpectBoxes({{"已添加 7 个邮箱地址；另外 3 个右边的框里已经有了，没有再添加。", false}});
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
        "甲(12345)", [&](const Text& line) { lines.emplace_back(line.View()); }, "Velmora.NoSuchEngine");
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
        ExtractMemberAddresses("(33333)(11111)(22222)", [&](const Text& line) { lines.emplace_back(line.View()); });
    EXPECT_EQ(count, 3);
    EXPECT_EQ(lines, (std::vector<std::string>{"33333" + kSuffix, "11111" + kSuffix, "22222" + kSuffix}));
    EXPECT_TRUE(spy.Seen().empty());
}


// A paste, the lines it gives, and the one box it shows (text empty: none).
struct ClickCase {
    const char* name;
    std::string page;
    std::string lines;
    std::string message = "";
};

// The design's words, which every nothing-read message starts with.
const std::string kNoMatch = "匹配失败，请检检查正则语句是否有误，数量：0";

class PageKinds : public ExtractClick {
protected:
    // Each paste with each engine, CR LF and LF, into an output box holding
    // a line of its own: the lines are added after it, or nothing is.
    void ExpectEach(const std::vector<ClickCase>& cases) {
        for (const char* engine : kEngines) {
            for (const ClickCase& c : cases) {
                for (const bool lf : {false, true}) {
                    SCOPED_TRACE(std::string(c.name) + (lf ? ", LF, " : ", CR LF, ") + engine);
                    spy.Clear();
                    paste.SetText(lf ? Lf(c.page) : c.page);
                    output.SetText("before\r\n");
                    Click(engine);
                    EXPECT_EQ(output.GetText(), "before\r\n" + c.lines);
                    if (c.message.empty()) {
                        EXPECT_TRUE(spy.Seen().empty());
                    } else {
                        ExpectBoxes({{c.message, c.message.rfind(kNoMatch, 0) == 0}});
                    }
                }
            }
        }
    }
};

constexpr const char* kOneLeftOut =
    "已添加 3 个邮箱地址。\r\n\r\n有 1 行没有取出：行里的号码不到五位，不是 QQ 号（QQ 号至少五位）：\r\n"
    "    2345\r\n\r\n请核对这几行：如果号码漏了数字，请改正后只粘贴这几行，再点一次“2.一键取出群成员邮箱”。";

// A copy of the member table gives its members' rows and nothing else: not
// the user's own number in the top bar, the group's, the other groups' in the
// selector, nor a nickname's or card's number however it reads. A copy with
// all the rows the page counts (robots among them) asks nothing.
TEST_F(PageKinds, TheMemberTableGivesItsRowsAlone) {
    ExpectEach({
        {"complete, with the admin buttons", TablePage(kCountLine, 12), TwelveAddresses()},
        {"complete, an ordinary member's count line", TablePage("群成员人数: 12/500", 12), TwelveAddresses()},
        {"complete, a full-width colon and blanks", TablePage("群成员人数：  12 / 2000", 12), TwelveAddresses()},
        {"complete, no count line", TablePage("", 12), TwelveAddresses()},
        {"more rows than the count: a row repeated when scrolling back, once",
         TablePage("群成员人数: 3/500", 3) + TableRows(kTwelve, 1), TwelveAddresses(3)},
        {"the whole copy pasted twice: each member once, no question", TablePage(kCountLine, 12) + TablePage(kCountLine, 12),
         TwelveAddresses()},
        {"a search that found nobody", TablePage(kCountLine, 0, "共搜索出含“X”的群成员：0 人　返回全员列表\r\n"), "",
         kSearchFoundNobody},
        {"a filter that found nobody", TablePage(kCountLine, 0, "性别：女 共 0 人符合条件，清空条件\r\n"), "",
         kFilterFoundNobody},
        {"a search's count equal to its rows",
         TablePage(kCountLine, 2, "共搜索出含“晨”的群成员：2 人　返回全员列表\r\n"), TwelveAddresses(2)},
        {"a filter's count equal to its rows", TablePage(kCountLine, 3, "性别：女 共 3 人符合条件，清空条件\r\n"),
         TwelveAddresses(3)},
        {"the header and headings without rows", TablePage(kCountLine, 0), "", kNoMemberList},
        {"the header without the count line, headings alone", TablePage("", 0), "", kNoMemberList},
        {"the count line alone", kTopOfTablePage + kCountLine + "\r\n", "", kNoMemberList},
    });
}

// A copy made before the list had loaded holds fewer rows than the page
// counts: the user is asked first. No (the default) adds nothing; Yes adds
// the rows' members, robots left out.
TEST_F(PageKinds, FewerRowsThanThePageListsAskFirst) {
    struct Case {
        const char* name;
        std::string page;
        int listed, copied, added;
        std::string yesLines;
        std::string cutLastRow = "";
    };
    // A group of 123 whose copy of 40 rows was answered No; the user scrolls,
    // but not to the end, and pastes the new copy of 100 rows beside the old
    // one: the same 40 members twice, 100 in all, two of them robots.
    std::vector<TableMember> group;
    std::string hundred;
    for (int i = 0; i < 100; ++i) {
        const bool robot = i == 5 || i == 70;
        const std::string number = robot ? (i == 5 ? "2854196310" : "2854196320") : std::to_string(300000001 + i);
        group.push_back({"成员" + std::to_string(i), i % 3 ? "" : "名片(12345)", number, "男"});
        if (!robot) hundred += number + kSuffix;
    }
    const std::string top = kTopOfTablePage + "群成员人数: 123/500\r\n" + kTableHeadings;
    const std::string besides = top + TableRows(group, 40) + top + TableRows(group, 100);
    const std::string cutCard = TableRows(kTwelve, 2) + "15\t\r\n春天\t\r\n13812345678";
    const Case cases[] = {
        {"three rows of twelve", TablePage(kCountLine, 3), 12, 3, 3, TwelveAddresses(3)},
        {"three of twelve, a full-width colon, no buttons", TablePage("群成员人数：12/500", 3), 12, 3, 3,
         TwelveAddresses(3)},
        {"robots count as the page counts them, and get no address", TablePage(kCountLine, 11), 12, 11, 9,
         TwelveAddresses(11)},
        {"a search's count above its rows", TablePage(kCountLine, 1, "共搜索出含“晨”的群成员：2 人　返回全员列表\r\n"), 2, 1, 1,
         TwelveAddresses(1)},
        {"a filter's count above its rows", TablePage(kCountLine, 2, "…共 5 人符合条件，清空条件\r\n"), 5, 2, 2,
         TwelveAddresses(2)},
        {"a new copy pasted beside the old one counts each member once", besides, 123, 100, 98, hundred},
        {"a cut last row that may be a card of digits is left out, and the count asks",
         kTopOfTablePage + "群成员人数: 3/500\r\n" + kTableHeadings + cutCard, 3, 2, 2, TwelveAddresses(2), "13812345678"},
    };
    for (const char* engine : kEngines) {
        for (const Case& c : cases) {
            for (const int answer : {IDNO, IDYES}) {
                SCOPED_TRACE(std::string(c.name) + (answer == IDYES ? ", Yes, " : ", No, ") + engine);
                spy.Clear();
                spy.Answer(answer);
                paste.SetText(c.page);
                output.SetText("before\r\n");
                Click(engine);
                EXPECT_EQ(output.GetText(), "before\r\n" + (answer == IDYES ? c.yesLines : std::string()));
                ASSERT_EQ(spy.Seen().size(), 1u);
                const SeenBox& seen = spy.Seen()[0];
                EXPECT_TRUE(IsYesNoQuestion(seen));
                EXPECT_TRUE(IsModalFor(seen, paste.Get()));
                EXPECT_EQ(seen.caption, "信息：");
                EXPECT_EQ(seen.text, MissingMembers(c.listed, c.copied, c.added, c.cutLastRow));
            }
        }
    }
    // Enter on the question presses No.
    spy.Clear();
    spy.Answer(0);
    paste.SetText(TablePage(kCountLine, 3));
    output.SetText("");
    Click();
    EXPECT_EQ(output.GetText(), "");
    ASSERT_EQ(spy.Seen().size(), 1u);
}

// A digit-only nickname followed by a card 男, 女 or 未知 is no row, in every
// layout. A copy whose selection ends after the last row's whole number cell
// (a tab after it, or the gender cell) keeps that member; one that ends right
// at the digits, where they may be cut short or be a card, leaves the row out
// and says so; one that ends inside a nickname or the index has nothing to
// say.
TEST_F(PageKinds, RowsNotLookAlikes) {
    const std::string cells =  // every cell on a line of its own
        "成员\r\n群名片\r\nQQ号\r\n性别\r\nQ龄\r\n入群时间\r\n最后发言\r\n"
        "1\r\n12345678\r\n男\r\n123456701\r\n女\r\n3年\r\n2016/04/29\r\n-\r\n"
        "2\r\n77777777\r\n未知\r\n123456702\r\n男\r\n4年\r\n2016/04/29\r\n2026/12/01\r\n"
        "3\r\n88889999\r\n女\r\n123456703\r\n未知\r\n5年\r\n2016/04/29\r\n2026/12/01\r\n";
    const std::string rowLines =  // every row on a line of its own, no headings
        "\t1\t12345678\t男\t123456701\t女\t3年\t2016/04/29\t-\r\n"
        "\t2\t77777777\t未知\t123456702\t男\t4年\t2016/04/29\t2026/12/01\r\n"
        "\t3\t88889999\t女\t123456703\t未知\t5年\t2016/04/29\t2026/12/01\r\n";
    const std::string three = "123456701" + kSuffix + "123456702" + kSuffix + "123456703" + kSuffix;
    const std::string hand = TableRows(kTwelve, 12);  // a hand selection of the rows alone
    ExpectEach({
        {"digit-only nicknames with a gender card, a cell a line", cells, three},
        {"digit-only nicknames with a gender card, a row a line", rowLines, three},
        {"the same on the whole-page copy", TablePage(kCountLine, 12), TwelveAddresses()},
        {"a selection ending right after the last row's number, or a card of digits: left out, and told",
         TableRows(kTwelve, 2) + "15\t\r\n春天\t\r\n8397298494", TwelveAddresses(2),
         Added(2, {CutLastRowLeftOut("8397298494")})},
        {"... a phone number as the card", TableRows(kTwelve, 2) + "…\r\n15\t\r\n春天\t\r\n13812345678",
         TwelveAddresses(2), Added(2, {CutLastRowLeftOut("13812345678")})},
        {"... the number's cell break copied", TableRows(kTwelve, 2) + "15\t\r\n春天\t\r\n8397298494\t",
         TwelveAddresses(2) + "8397298494" + kSuffix},
        {"... with a card line", TableRows(kTwelve, 2) + "\t15\t\r\n春天\t\r\n王某\r\n8397298494\t",
         TwelveAddresses(2) + "8397298494" + kSuffix},
        {"... after its gender cell", TableRows(kTwelve, 2) + "15\t\r\n春天\t\r\n8397298494\t男",
         TwelveAddresses(2) + "8397298494" + kSuffix},
        {"... a row a line, its empty card before the digits", rowLines + "\t4\t春天\t\t8397298494", three,
         Added(3, {CutLastRowLeftOut("8397298494")})},
        {"... a row a line, the cell break copied", rowLines + "\t4\t春天\t\t8397298494\t", three + "8397298494" + kSuffix},
        {"... a row a line, the digits where the card stands", rowLines + "\t4\t春天\t8397298494\t", three,
         Added(3, {CutLastRowLeftOut("8397298494")})},
        {"... a cell a line: the number or a card", cells + "4\r\n春天\r\n8397298494\r\n", three,
         Added(3, {CutLastRowLeftOut("8397298494")})},
        {"a selection ending inside a nickname", TableRows(kTwelve, 2) + "15\t\r\n春", TwelveAddresses(2)},
        {"a selection ending inside a digit-only nickname", TableRows(kTwelve, 2) + "15\t\r\n123456", TwelveAddresses(2)},
        {"... a row a line", rowLines + "\t4\t1234567", three},
        {"a selection ending after the index", TableRows(kTwelve, 2) + "15\t\r\n", TwelveAddresses(2)},
        {"a number alone after no row is left out, and told", "15\t\r\n春天\t\r\n8397298494", "",
         NothingRead({CutLastRowLeftOut("8397298494")})},
        {"a hand selection of the rows", hand, TwelveAddresses()},
    });
}

// The management page: a label making up a whole cell gives its member; a
// nickname or a card that reads like a label gives nothing. An older page
// reads every bracketed number whatever its nicknames say. A no-break space
// after the colon is a blank.
TEST_F(PageKinds, LabelsOnlyWhereTheManagementPagePutsThem) {
    const std::string heading = "群管理\r\n读书会(123456789)\r\n成员\t群名片\t身份\t入群时间\t最后发言\r\n";
    const std::string lineStarts = heading +
        "QQ:88886666\r\nQQ:123456701\tQQ:99990000 代购\t成员\t2020-08-26\t2026-12-01\r\n"
        "李四\r\nQQ：123456702\t群主\t2019-01-01\t2026-12-01\r\n"
        "QQ：77778888 王五\r\nQQ:123456703\tQQ：55556666 外卖\t管理员\t2019-01-01\t2026-12-01\r\n共 3 条\r\n";
    const std::string afterTabs = heading +
        "QQ:88886666\tQQ:123456701\tQQ:99990000 代购\t成员\t2020-08-26\r\n"
        "李四\tQQ：123456702\t\t群主\t2019-01-01\r\n"
        "QQ：77778888 王五\tQQ:123456703\tQQ：55556666 外卖\t管理员\t2019-01-01\r\n共 3 条\r\n";
    const std::string three = "123456701" + kSuffix + "123456702" + kSuffix + "123456703" + kSuffix;
    ExpectEach({
        {"label-like nicknames and cards, labels starting lines", lineStarts, three},
        {"label-like nicknames and cards, labels after the nickname", afterTabs, three},
        {"a card that is a label alone, labels starting lines",
         heading + "QQ:88886666\r\nQQ:123456701\tQQ:99990000\t成员\r\n李四\r\nQQ:123456702\tQQ：55556666\t群主\r\n"
             "王五\t\r\nQQ:123456703\t\tQQ:77778888\t成员\r\n",
         three},
        {"a label-like nickname and card, labels after the nickname",
         heading + "QQ:88886666\tQQ:123456701\tQQ:99990000\t成员\r\n李四\tQQ:123456702\tQQ：55556666\t群主\r\n"
             "王五\tQQ:123456703\t成员\r\n",
         three},
        {"an older page with a label-like nickname", "张三(123456)\r\nQQ:88886666 李四(234567)\r\n王五(345678)\r\n",
         "123456" + kSuffix + "234567" + kSuffix + "345678" + kSuffix},
        {"an older page with a label-like nickname alone on its line",
         "群成员\r\n张三(123456)\r\nQQ:88886666(234567)\r\n", "123456" + kSuffix + "234567" + kSuffix},
    });
    // A no-break space, as a browser may copy "&nbsp;": the box gets UTF-16.
    for (const char* engine : kEngines) {
        SCOPED_TRACE(engine);
        spy.Clear();
        SetWindowText(paste.Get(), L"\u5F20\u4E09\r\nQQ:\u00A0123456701\t\u6210\u5458\r\n"
                                   L"\u674E\u56DB\r\nQQ\uFF1A\u00A0\u00A0123456702\r\n");
        output.SetText("");
        Click(engine);
        EXPECT_EQ(output.GetText(), "123456701" + kSuffix + "123456702" + kSuffix);
        EXPECT_TRUE(spy.Seen().empty());
    }
}

// Lists as users keep them: the QQ号 column copied alone, numbers collected
// by hand, a spreadsheet's or a CSV export's rows, the output box's lines
// pasted back. Each line's member number once, in order, robots left out.
TEST_F(PageKinds, ListsAsUsersKeepThem) {
    const std::string three = "123456701" + kSuffix + "23456" + kSuffix + "3456789012" + kSuffix;
    ExpectEach({
        {"one a line", "123456701\r\n23456\r\n3456789012\r\n", three},
        {"under the column's heading", "QQ号\r\n123456701\r\n23456\r\n3456789012", three},
        {"headings of every kind", "QQ号码\r\n123456701\r\n23456\r\n3456789012", three},
        {"... QQ", "QQ\r\n123456701\r\n23456\r\n3456789012", three},
        {"... 账号", "账号\r\n123456701\r\n23456\r\n3456789012", three},
        {"... 成员QQ", "成员QQ\r\n123456701\r\n23456\r\n3456789012", three},
        {"commas", "123456701,23456, 3456789012", three},
        {"full-width commas, semicolons, enumeration commas", "123456701，23456；3456789012、", three},
        {"mixed blanks", " 123456701\t 23456　3456789012 ;\r\n\r\n", three},
        {"numbered lines", "1. 123456701\r\n2. 23456\r\n3. 3456789012\r\n", three},
        {"... with enumeration commas", "1、123456701\r\n2、23456\r\n3、3456789012", three},
        {"... with brackets and tabs", "1) 123456701\r\n2)\t23456\r\n3\t3456789012", three},
        {"full-width digits", "１２３４５６７０１\r\n２３４５６\r\n３４５６７８９０１２", three},
        {"a CSV export with its header", "QQ号,昵称,群名片\r\n123456701,张三,班长\r\n23456,李四,\r\n3456789012,王五,22届\r\n",
         three},
        {"spreadsheet rows, the number after the nickname", "昵称\tQQ号\r\n张三\t123456701\r\n李四\t23456\r\n王五\t3456789012",
         three},
        {"the QQ号 and 性别 columns together", "QQ号\t性别\r\n123456701\t男\r\n23456\t女\r\n3456789012\t未知", three},
        {"the output box's own lines pasted back", "123456701@qq.com\r\n23456@qq.com\r\n3456789012@qq.com\r\n", three},
        {"a word beside a number", "123456701\r\n23456 张三\r\n3456789012\r\n", three},
        {"each member once", "123456701\r\n23456\r\n123456701\r\n3456789012\r\n23456", three},
        {"a robot among them", "123456701\r\n2854196310\r\n23456\r\n3456789012\r\n", three},
        {"a short number among them: left out, and told", "123456701\r\n2345\r\n23456\r\n3456789012\r\n", three,
         kOneLeftOut},
        {"two member numbers on a line among words: the line named, the rest read",
         "123456701\r\n张三 23456 13812345678\r\n3456789012\r\n", "123456701" + kSuffix + "3456789012" + kSuffix,
         Added(2, {TwoNumbersLeftOut({"张三 23456 13812345678"})})},
        {"a line of words among the numbers holds none", "123456701\r\n张三\r\n3456789012\r\n",
         "123456701" + kSuffix + "3456789012" + kSuffix},
        {"a line of words under a heading that names the column: left out, and told",
         "QQ号\r\n123456701\r\n张三\r\n3456789012\r\n", "123456701" + kSuffix + "3456789012" + kSuffix,
         Added(2, {NotInColumnLeftOut("QQ号", {"张三"})})},
        {"a heading alone: no list", "QQ号\r\n", "", kNothingRead},
        {"a bracketed number in a list: one of its members", "123456701\r\n(23456)\r\n",
         "123456701" + kSuffix + "23456" + kSuffix},
    });
}

// The lines left out of a list: how many, and the first few of them.
TEST_F(PageKinds, LinesLeftOutOfAListAreTold) {
    std::string list = "QQ号\r\n", lines;
    for (int i = 0; i < 7; ++i) {
        list += std::to_string(100001 + i) + "\r\n" + std::to_string(1001 + i) + "\r\n";
        lines += std::to_string(100001 + i) + kSuffix;
    }
    ExpectEach({{"seven lines with short numbers", list, lines,
                 "已添加 7 个邮箱地址。\r\n\r\n有 7 行没有取出：行里的号码不到五位，不是 QQ 号（QQ 号至少五位）：\r\n"
                 "    1001\r\n    1002\r\n    1003\r\n    1004\r\n    1005\r\n    ……\r\n\r\n"
                 "请核对这几行：如果号码漏了数字，请改正后只粘贴这几行，再点一次“2.一键取出群成员邮箱”。"}});
}

// The management page's member label, wherever the copy puts the cells and
// whatever a nickname or a card reads like; and the count line above
// management rows does not make the copy a table without rows.
TEST_F(PageKinds, TheMemberLabelInEveryLayout) {
    const std::string two = "10001" + kSuffix + "10002" + kSuffix;
    ExpectEach({
        {"rows with an empty first cell, a label-like nickname in the second",
         "\t王五(3)\t\tqq:10001\t成员\r\n\tQQ:88886666\tQQ:10002\t成员\r\n", two},
        {"a cell a line, a member then a member whose nickname reads like a label",
         "甲\r\nQQ:10001\r\nQQ:88886666\r\nQQ:10002\r\n乙\r\nQQ:10003\r\n", two + "10003" + kSuffix},
        {"a cell a line, a card that reads like a label", "张三\r\nQQ:123456789\r\nQQ:99990000\r\n成员\r\n",
         "123456789" + kSuffix},
        {"a cell a line, a card and then a nickname that read like labels",
         "成员\t群名片\t身份\r\n张三\r\nQQ:10001\r\nQQ:99990000\r\nQQ:88886666\r\nQQ:10002\r\n", two},
        {"the count line above management rows", "群成员人数: 2/500\r\n甲\r\nQQ:10001\r\n乙\r\nQQ:10002\r\n", two},
        {"a label's short number is no member", "甲\r\nQQ:1234\r\n乙\r\nQQ:10002\r\n", "10002" + kSuffix},
    });
}

// Of the reading's tables of pastes (read natively, paste_reading_tests),
// the first of each shape of outcome: each kind, with or without a question,
// lines alone, lines and a message, a message alone, an error.
std::vector<PasteCase> FirstOfEachShape() {
    std::vector<PasteCase> first;
    std::set<std::tuple<PasteKind, bool, bool, bool, bool>> shapes;
    for (const PasteCase& c : AllPasteCases()) {
        if (shapes.insert({c.kind, c.question.has_value(), c.lines.empty(), c.message.empty(), c.error}).second) {
            first.push_back(c);
        }
    }
    return first;
}

// Those pastes clicked in the real window with each engine: the lines in the
// output box, the question (No adds nothing, Yes the lines) and the message
// after them, each in its box.
TEST_F(PageKinds, EachShapeOfOutcomeInTheWindow) {
    const std::vector<PasteCase> cases = FirstOfEachShape();
    ASSERT_GE(cases.size(), 12u);
    for (const char* engine : kEngines) {
        for (const PasteCase& c : cases) {
            // The box keeps CR LF and LF as pasted; a lone CR is the native tests'.
            for (const auto& [lineEnds, page] : c.LineEnds()) {
                if (std::string(lineEnds) == "CR") continue;
                for (const int answer : c.question ? std::vector<int>{IDNO, IDYES} : std::vector<int>{0}) {
                    SCOPED_TRACE(std::string(c.name) + ", " + lineEnds + (answer == IDNO ? ", No, " : ", ") + engine);
                    spy.Clear();
                    spy.Answer(answer);
                    paste.SetText(page);
                    output.SetText("before\r\n");
                    Click(engine);
                    const bool added = answer != IDNO;
                    EXPECT_EQ(output.GetText(), "before\r\n" + (added ? c.lines : std::string()));
                    std::size_t box = 0;
                    if (c.question) {
                        ASSERT_GE(spy.Seen().size(), 1u);
                        EXPECT_TRUE(IsYesNoQuestion(spy.Seen()[0]));
                        EXPECT_EQ(spy.Seen()[0].text, MissingMembers(c.question->listed, c.question->copied,
                                                                      c.question->added, c.question->cutLastRow));
                        box = 1;
                    }
                    const std::vector<SeenBox> after(spy.Seen().begin() + static_cast<std::ptrdiff_t>(box), spy.Seen().end());
                    if (!added || c.message.empty()) {
                        EXPECT_TRUE(after.empty());
                    } else {
                        ASSERT_EQ(after.size(), 1u);
                        EXPECT_EQ(after[0].text, c.message);
                        EXPECT_EQ(after[0].stopIcon, c.error);
                        EXPECT_TRUE(IsPlainOkBox(after[0]));
                        EXPECT_TRUE(IsModalFor(after[0], paste.Get()));
                    }
                }
            }
        }
    }
    spy.Answer(0);
}

// Each paste of the table of kinds gives its number of lines, with each engine.
TEST_F(PageKinds, EachKindOfPasteGivesItsLines) {
    for (const char* engine : kEngines) {
        for (const KindCase& c : KindCases()) {
            SCOPED_TRACE(std::string(c.name) + ", " + engine);
            spy.Clear();
            paste.SetText(c.paste);
            output.SetText("");
            Click(engine);
            const std::string lines = output.GetText();
            std::size_t count = 0;
            for (std::size_t at = lines.find(kSuffix); at != std::string::npos; at = lines.find(kSuffix, at + 1)) ++count;
            EXPECT_EQ(count, c.lines);
        }
    }
}

}  // namespace
