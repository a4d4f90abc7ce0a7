// The member page address, and what the shell really hands to the browser. The
// test prefix's browser is a recorder that appends each address to a log.
#include "app/PageOpener.h"

#include <windows.h>

#include <gtest/gtest.h>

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

// What the shell hands the browser for what the user typed or pasted: blanks
// inside, quotes, "#", "%", path syntax, shell syntax and characters of any
// code page stay inside the address's last part; blanks around the number go.
TEST_F(ShellOpen, EachGroupNumberOpensItsMemberPage) {
    struct Case { const wchar_t* groupNumber; const char* address; };
    const Case cases[] = {
        {L"123", "https://qun.qq.com/member.html#gid=123"},
        {L"1\"2 #x", "https://qun.qq.com/member.html#gid=1%222%20%23x"},
        {L"1\"2 #%\u7FA4", "https://qun.qq.com/member.html#gid=1%222%20%23%25%E7%BE%A4"},
        {L"1\" & calc & \"", "https://qun.qq.com/member.html#gid=1%22%20%26%20calc%20%26%20%22"},
        {L"../../x?y=1", "https://qun.qq.com/member.html#gid=..%2F..%2Fx%3Fy%3D1"},
        {L"12\u0E013", "https://qun.qq.com/member.html#gid=12%3F3"},
        // A number copied from a chat comes with blanks around it: spaces,
        // tabs and ideographic spaces there are no part of it. Blanks inside stay.
        {L"  123456  ", "https://qun.qq.com/member.html#gid=123456"},
        {L"\t123456\t", "https://qun.qq.com/member.html#gid=123456"},
        {L"\u3000123456\u3000", "https://qun.qq.com/member.html#gid=123456"},
        {L" \t\u3000123456", "https://qun.qq.com/member.html#gid=123456"},
        {L"123456\u3000\t ", "https://qun.qq.com/member.html#gid=123456"},
        {L" 123 456 ", "https://qun.qq.com/member.html#gid=123%20456"},
        {L"\t12\u300034\t", "https://qun.qq.com/member.html#gid=12%E3%80%8034"},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        OpenPageFor(c.groupNumber);
        expected.push_back(c.address);
        Sleep(300);  // keep the browser starts in order
    }
    EXPECT_EQ(Recorded(expected.size()), expected);
    EXPECT_TRUE(spy.Seen().empty());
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
