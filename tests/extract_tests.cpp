// Member address extraction against real edit controls and real message boxes.
#include "win/Controls.h"
#include "extract/MemberAddresses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/EditBox.h"
#include "tests/support/MessageBoxSpy.h"

namespace {

const std::string kSuffix = "@qq.com\r\n";

struct Box { const char* text; bool stopIcon; };

class ExtractClick : public ::testing::Test {
protected:
    void Click() { OnExtractClick(paste.Get(), output.Get()); }
    void ExpectBoxes(const std::vector<Box>& expected) {
        ASSERT_EQ(spy.Seen().size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const SeenBox& seen = spy.Seen()[i];
            EXPECT_EQ(seen.caption, "信息：");
            EXPECT_EQ(seen.text, expected[i].text);
            EXPECT_EQ(seen.stopIcon, expected[i].stopIcon);
            EXPECT_EQ(seen.anyIcon, expected[i].stopIcon) << "style 0 shows no icon";
            EXPECT_TRUE(IsPlainOkBox(seen)) << "an OK button alone, task-modal, no owner";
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spy.Clear();
        paste.SetText(c.page);
        output.SetText(c.outputBefore);
        Click();
        EXPECT_EQ(output.GetText(), c.outputAfter);
        ExpectBoxes(c.boxes);
    }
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

TEST_F(ExtractClick, AppendsAtTheEndWhateverTheSelection) {
    paste.SetText("(9)");
    output.SetText("abc\r\ndef");
    SendMessage(output.Get(), EM_SETSEL, 1, 3);
    Click();
    EXPECT_EQ(output.GetText(), "abc\r\ndef\r\n9" + kSuffix);
    DWORD start = 0, end = 0;
    SendMessage(output.Get(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const DWORD length = static_cast<DWORD>(GetWindowTextLength(output.Get()));
    EXPECT_EQ(start, length) << "the caret stands behind the added text";
    EXPECT_EQ(end, length);
    EXPECT_FALSE(SendMessage(output.Get(), EM_CANUNDO, 0, 0)) << "the append cannot be undone";
}

TEST_F(ExtractClick, AppendsBehindChineseText) {
    paste.SetText("(8)");
    output.SetText("中文中文");
    Click();
    EXPECT_EQ(output.GetText(), "中文中文\r\n8" + kSuffix);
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

TEST(ShowMessageBox, NullPointerShowsAnEmptyMessage) {
    MessageBoxSpy spy;
    ShowMessageBox(static_cast<const char*>(nullptr), 0);
    ASSERT_EQ(spy.Seen().size(), 1u);
    EXPECT_EQ(spy.Seen()[0].text, "");
    EXPECT_EQ(spy.Seen()[0].caption, "信息：");
}

TEST(GetControlText, TheBoxsTextInCodePage936) {
    struct Case { const char* name; const wchar_t* text; const char* bytes; };
    const Case cases[] = {
        {"empty", L"", ""},
        {"Chinese and ASCII", L"\u4E2D(1)", "\xD6\xD0(1)"},
        {"full-width digits keep their codes", L"\uFF11\uFF12", "\xA3\xB1\xA3\xB2"},
        {"look-alike digits become question marks", L"(\u00B2\u00B3\u00B9)", "(\?\?\?)"},
        {"outside the code page", L"\u0E01x", "?x"},
    };
    EditBox box;
    for (const Case& c : cases) {
        SetWindowText(box.Get(), c.text);
        EXPECT_EQ(GetControlText(box.Get()).View(), c.bytes) << c.name;
    }
}

}  // namespace
