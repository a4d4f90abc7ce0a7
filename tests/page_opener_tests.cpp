// The member page address, and what the shell really hands to the browser. The
// test prefix's browser is a recorder that appends each address to a log.
#include "app/PageOpener.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/MessageBoxSpy.h"
#include "tests/support/WindowTesting.h"

namespace {

TEST(MemberPageAddress, BuildsTheAddressWithASafeGroupNumber) {
    struct Case { const char* groupNumber; const char* address; };
    const Case cases[] = {
        {"123", "https://qun.qq.com/member.html#gid=123"},
        {"-42", "https://qun.qq.com/member.html#gid=-42"},
        {"   ", "https://qun.qq.com/member.html#gid=%20%20%20"},
        {" 123 ", "https://qun.qq.com/member.html#gid=%20123%20"},
        {"12\" --x", "https://qun.qq.com/member.html#gid=12%22%20--x"},
        {"1#2/3%", "https://qun.qq.com/member.html#gid=1%232%2F3%25"},
        {"a.b_c~d", "https://qun.qq.com/member.html#gid=a.b_c~d"},
        {"群", "https://qun.qq.com/member.html#gid=%E7%BE%A4"},
        {"１２３", "https://qun.qq.com/member.html#gid=%EF%BC%91%EF%BC%92%EF%BC%93"},
        {"\xA1\xA1", "https://qun.qq.com/member.html#gid=%E3%80%80"},
        {"\r\n\t", "https://qun.qq.com/member.html#gid=%0D%0A%09"},
        {"1&calc", "https://qun.qq.com/member.html#gid=1%26calc"},
    };
    for (const Case& c : cases) EXPECT_EQ(MemberPageAddress(c.groupNumber).View(), c.address) << c.groupNumber;
}

// The number in the box's code page 936 bytes, character by character: the
// second byte of a character is never read as the start of another.
TEST(GroupNumberIn, ReadsTheBoxCharacterByCharacter) {
    struct Case { const char* name; const char* text; const char* number; };
    const Case cases[] = {
        {"typed", "123456", "123456"},
        {"minus signs separate runs", "-12-3", ""},
        {"a minus sign in front", "-123", "123"},
        {"full-width Latin letters touch the digits", "\xA3\xC1\xA3\xE2" "5 77777", "77777"},
        {"full-width digits", "\xA3\xB1\xA3\xB2\xA3\xB3", "123"},
        // 模 (C4 A3) then 啊 (B0 A1): no full-width digit A3 B0 between them.
        {"a character ending in A3 before one starting with B0", "\xC4\xA3\xB0\xA1" "123", "123"},
        {"blanks around words and number", "\xA1\xA1\xC8\xBA 42 ", "42"},
        {"two numbers", "12 34", ""},
        {"no digit", "\xC8\xBA", ""},
        {"blanks alone", " \t\xA1\xA1", ""},
        {"empty", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(GroupNumberIn(c.text).View(), c.number) << c.name;
}

// A paste of several lines, read line by line: the one line's group number,
// or how many lines hold one.
TEST(ReadPastedLines, TheOneLineThatHoldsAGroupNumber) {
    struct Case {
        const char* name;
        const char* pasted;
        const char* number;
        std::size_t lines, numberLines;
    };
    const Case cases[] = {
        {"an invitation", "群聊：阳光读书会\r\n群号：208695884", "208695884", 2, 1},
        {"... with LF, blank lines and a link", "\n群聊：阳光读书会\n\nhttps://qun.qq.com/member.html#gid=208695884\n", "208695884",
         2, 1},
        {"... with a lone CR", "群聊：阳光读书会\r群号：２０８６９５８８４", "208695884", 2, 1},
        {"a share link's code is no number", "快来加入\r\nhttps://qm.qq.com/q/AbcdEfg5\r\n群号 208695884", "208695884", 3, 1},
        {"no line holds one", "群聊：阳光读书会\r\n欢迎加入", "", 2, 0},
        {"two lines hold one", "群号：208695884\r\n群主 QQ：123456789", "", 2, 2},
        {"a line holds two", "群号：208695884，群主 123456789\r\n欢迎", "", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PastedLines read = ReadPastedLines(c.pasted);
        EXPECT_EQ(read.number.View(), c.number);
        EXPECT_EQ(read.lines, c.lines);
        EXPECT_EQ(read.numberLines, c.numberLines);
    }
}

class ShellOpen : public MainWindowTest {
protected:
    void SetUp() override {
        if (!kBrowserIsRecorded) GTEST_SKIP() << "only where the browser is a recorder (the Wine test prefix)";
        ASSERT_FALSE(UrlLogPath().empty()) << "run through scripts/wine-run.sh";
        DeleteFile(UrlLogPath().c_str());
        MainWindowTest::SetUp();
    }
    // Types (or pastes) a group number and clicks the open-page button.
    void OpenPageFor(const wchar_t* groupNumber) {
        SetWindowText(Get(ControlName::GroupNumberBox), groupNumber);
        SendMessage(Get(ControlName::OpenPageButton), BM_CLICK, 0, 0);
    }
    // The browser starts asynchronously: waits until `count` addresses arrived,
    // then a little longer, so that an extra one would be seen too.
    std::vector<std::string> Recorded(std::size_t count) {
        RecordedUrls(count);
        Sleep(count == 0 ? 1500 : 300);
        return RecordedUrls(0);
    }
    MessageBoxSpy spy;
};

// What the shell hands the browser for what the user typed or pasted: the one
// number in the box, alone or among the words, minus signs or links a chat
// message or notice puts around it; when the box holds several numbers or
// none (digits glued to Latin letters are a code, not a number), nothing opens
// and the user is asked for the group number. Quotes, "#", "%", path and shell
// syntax never reach the address.
TEST_F(ShellOpen, EachGroupNumberOpensItsMemberPageOrAsksForOne) {
    struct Case { const wchar_t* groupNumber; const char* address; };  // address null: the user is asked
    const Case cases[] = {
        {L"123", "https://qun.qq.com/member.html#gid=123"},
        // A group number is digits alone: a minus sign only separates.
        {L"-42", "https://qun.qq.com/member.html#gid=42"},
        {L"-123456789", "https://qun.qq.com/member.html#gid=123456789"},
        {L"123456789-", "https://qun.qq.com/member.html#gid=123456789"},
        {L"12-34", nullptr},
        {L"123-456-789", nullptr},
        {L"123-4", nullptr},
        {L"-", nullptr},
        {L"--", nullptr},
        // Links: a member-page link gives its group; in a share link the digits
        // belong to a code, and so do digits glued to any Latin letters.
        {L"https://qun.qq.com/member.html#gid=123456789", "https://qun.qq.com/member.html#gid=123456789"},
        {L"https://qm.qq.com/q/AbcdEfg5", nullptr},
        {L"https://qm.qq.com/q/5AbcdEfg", nullptr},
        {L"abc123", nullptr},
        {L"123abc", nullptr},
        {L"\uFF41\uFF42\uFF43\uFF11\uFF12\uFF13", nullptr},
        {L"v2 123456", "https://qun.qq.com/member.html#gid=123456"},
        {L"https://qm.qq.com/q/AbcdEfg5 群号 123456789", "https://qun.qq.com/member.html#gid=123456789"},
        // Words around the number, as users copy it.
        {L"群号：123456789", "https://qun.qq.com/member.html#gid=123456789"},
        {L"我的读书会(123456789)", "https://qun.qq.com/member.html#gid=123456789"},
        {L"123456789（读书会）", "https://qun.qq.com/member.html#gid=123456789"},
        {L"１２３４５６", "https://qun.qq.com/member.html#gid=123456"},
        {L"群：１２3４５", "https://qun.qq.com/member.html#gid=12345"},
        {L"1\" & calc & \"", "https://qun.qq.com/member.html#gid=1"},
        {L"../../x?y=1", "https://qun.qq.com/member.html#gid=1"},
        {L"QQ群 123456，欢迎加入", "https://qun.qq.com/member.html#gid=123456"},
        // Blanks around the number: spaces, tabs and ideographic spaces.
        {L"  123456  ", "https://qun.qq.com/member.html#gid=123456"},
        {L"\t123456\t", "https://qun.qq.com/member.html#gid=123456"},
        {L"\u3000123456\u3000", "https://qun.qq.com/member.html#gid=123456"},
        {L" \t\u3000123456", "https://qun.qq.com/member.html#gid=123456"},
        {L"123456\u3000\t ", "https://qun.qq.com/member.html#gid=123456"},
        // Two numbers, or none: nothing tells which is the group's.
        {L"12345 6789", nullptr},
        {L" 123 456 ", nullptr},
        {L"\t12\u300034\t", nullptr},
        {L"1\"2 #x", nullptr},
        {L"1\"2 #%\u7FA4", nullptr},
        {L"12\u0E013", nullptr},
        {L"群号：123456，群主 10001", nullptr},
        {L"QQ群", nullptr},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        spy.Clear();
        OpenPageFor(c.groupNumber);
        if (c.address) {
            EXPECT_TRUE(spy.Seen().empty()) << c.address;
            expected.push_back(c.address);
            // The browser starts asynchronously: each address has arrived
            // before the next click, so they arrive in order however busy the
            // machine is.
            RecordedUrls(expected.size());
            continue;
        }
        ASSERT_EQ(spy.Seen().size(), 1u) << BytesOf936(c.groupNumber);
        EXPECT_EQ(spy.Seen()[0].text, "请输入群号!");
        EXPECT_FALSE(spy.Seen()[0].anyIcon);
        EXPECT_TRUE(IsModalFor(spy.Seen()[0], window->Handle()));
    }
    EXPECT_EQ(Recorded(expected.size()), expected);
}

// A paste of several lines into the group number box, however the user
// pastes: the box gets the group number of the one line that holds one, and
// the page opens.
TEST_F(ShellOpen, APasteOfSeveralLinesGivesTheBoxTheGroupNumber) {
    const HWND box = Get(ControlName::GroupNumberBox);
    const auto ctrlV = [&] {
        const HeldKeys ctrl({VK_CONTROL});
        PostKey(box, 'V');
        RunQueuedMessages(*window);
    };
    const auto shiftInsert = [&] {
        const HeldKeys shift({VK_SHIFT});
        PostKey(box, VK_INSERT);
        RunQueuedMessages(*window);
    };
    const auto menuPaste = [&] { SendMessage(box, WM_PASTE, 0, 0); };  // what the context menu's paste sends
    std::vector<std::string> expected;
    for (const auto& paste : {std::function<void()>(ctrlV), std::function<void()>(shiftInsert), std::function<void()>(menuPaste)}) {
        SetTextOf(box, "");
        SetFocus(box);
        PutUtf16OnClipboard(L"\u7FA4\u804A\uFF1A\u9633\u5149\u8BFB\u4E66\u4F1A\r\n\u7FA4\u53F7\uFF1A208695884");  // 群聊：阳光读书会 / 群号：208695884
        paste();
        EXPECT_EQ(TextOf(box), "208695884");
        SendMessage(Get(ControlName::OpenPageButton), BM_CLICK, 0, 0);
        expected.push_back("https://qun.qq.com/member.html#gid=208695884");
        RecordedUrls(expected.size());
        EXPECT_TRUE(spy.Seen().empty());
    }
    EXPECT_EQ(Recorded(expected.size()), expected);
}

// A paste of several lines with no one group number: the box keeps what the
// system pastes (the first line, which may hold a number of its own), and the
// button opens nothing and says what the paste held, until the box is
// changed.
TEST_F(ShellOpen, APasteWithoutOneGroupNumberIsExplained) {
    const HWND box = Get(ControlName::GroupNumberBox);
    struct Case { const wchar_t* pasted; std::string message; };
    const Case cases[] = {
        {L"\u7FA4\u804A\uFF1A\u9633\u5149\u8BFB\u4E66\u4F1A\r\n\u6B22\u8FCE\u52A0\u5165",  // 群聊：阳光读书会 / 欢迎加入
         "请输入群号!\r\n\r\n粘贴的 2 行文字里没有群号，框里只留下了第一行。群号是一串数字：请只复制群号（或者写着群号的那一行），"
         "粘贴到这个框里，再点“1.打开登录后复制页面文本”。"},
        {L"\u7FA4\u53F7\uFF1A208695884\r\n\u7FA4\u4E3B QQ\uFF1A123456789",  // 群号：208695884 / 群主 QQ：123456789
         "请输入群号!\r\n\r\n粘贴的 2 行文字里有 2 行写着号码，分不清哪一个是群号：\r\n    群号：208695884\r\n    群主 QQ：123456789\r\n"
         "框里只留下了第一行。请只复制写着群号的那一行，粘贴到这个框里，再点“1.打开登录后复制页面文本”。"},
    };
    for (const Case& c : cases) {
        spy.Clear();
        SetTextOf(box, "");
        SetFocus(box);
        PutUtf16OnClipboard(c.pasted);
        SendMessage(box, WM_PASTE, 0, 0);
        EXPECT_FALSE(TextOf(box).empty()) << "the system's paste of the first line";
        SendMessage(Get(ControlName::OpenPageButton), BM_CLICK, 0, 0);
        ASSERT_EQ(spy.Seen().size(), 1u);
        EXPECT_EQ(spy.Seen()[0].text, c.message);
        EXPECT_FALSE(spy.Seen()[0].anyIcon);
        // Once the user changes the box, the paste is no more what it holds.
        spy.Clear();
        SetTextOf(box, "abc");
        SendMessage(Get(ControlName::OpenPageButton), BM_CLICK, 0, 0);
        ASSERT_EQ(spy.Seen().size(), 1u);
        EXPECT_EQ(spy.Seen()[0].text, "请输入群号!");
    }
    EXPECT_TRUE(Recorded(0).empty());
}

TEST_F(ShellOpen, TwoClicksOpenThePageTwice) {
    OpenPageFor(L"987");
    SendMessage(Get(ControlName::OpenPageButton), BM_CLICK, 0, 0);
    EXPECT_EQ(Recorded(2), (std::vector<std::string>{"https://qun.qq.com/member.html#gid=987",
                                                     "https://qun.qq.com/member.html#gid=987"}));
}

// An empty box, or one of blanks alone, holds no number: the user is asked
// for one and nothing opens.
TEST_F(ShellOpen, NoNumberAsksForItAndOpensNothing) {
    for (const wchar_t* groupNumber : {L"", L"   ", L"\t\u3000 "}) {
        spy.Clear();
        OpenPageFor(groupNumber);
        ASSERT_EQ(spy.Seen().size(), 1u);
        EXPECT_EQ(spy.Seen()[0].text, "请输入群号!");
        EXPECT_EQ(spy.Seen()[0].caption, "信息：");
        EXPECT_FALSE(spy.Seen()[0].anyIcon);
        EXPECT_TRUE(IsPlainOkBox(spy.Seen()[0]));
        EXPECT_TRUE(IsModalFor(spy.Seen()[0], window->Handle()));
    }
    EXPECT_TRUE(Recorded(0).empty());
}

}  // namespace
