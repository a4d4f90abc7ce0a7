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
        {"123", "https://qun.qq.com/group#!/123/member"},
        {"-42", "https://qun.qq.com/group#!/-42/member"},
        {"   ", "https://qun.qq.com/group#!/%20%20%20/member"},
        {" 123 ", "https://qun.qq.com/group#!/%20123%20/member"},
        {"12\" --x", "https://qun.qq.com/group#!/12%22%20--x/member"},
        {"1#2/3%", "https://qun.qq.com/group#!/1%232%2F3%25/member"},
        {"a.b_c~d", "https://qun.qq.com/group#!/a.b_c~d/member"},
        {"群", "https://qun.qq.com/group#!/%E7%BE%A4/member"},
        {"１２３", "https://qun.qq.com/group#!/%EF%BC%91%EF%BC%92%EF%BC%93/member"},
        {"\xA1\xA1", "https://qun.qq.com/group#!/%E3%80%80/member"},
        {"\r\n\t", "https://qun.qq.com/group#!/%0D%0A%09/member"},
        {"1&calc", "https://qun.qq.com/group#!/1%26calc/member"},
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
        SetWindowText(Get(ControlName::Edit1), groupNumber);
        SendMessage(Get(ControlName::Button1), BM_CLICK, 0, 0);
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

// What the shell hands the browser for what the user typed or pasted: blanks,
// quotes, "#", "%", path syntax, shell syntax and characters of any code page
// stay inside the address's last part.
TEST_F(ShellOpen, EachGroupNumberOpensItsMemberPage) {
    struct Case { const wchar_t* groupNumber; const char* address; };
    const Case cases[] = {
        {L"123", "https://qun.qq.com/group#!/123/member"},
        {L" 1\"2 #x", "https://qun.qq.com/group#!/%201%222%20%23x/member"},
        {L" 1\"2 #%\u7FA4", "https://qun.qq.com/group#!/%201%222%20%23%25%E7%BE%A4/member"},
        {L"1\" & calc & \"", "https://qun.qq.com/group#!/1%22%20%26%20calc%20%26%20%22/member"},
        {L"../../x?y=1", "https://qun.qq.com/group#!/..%2F..%2Fx%3Fy%3D1/member"},
        {L"12\u0E013", "https://qun.qq.com/group#!/12%3F3/member"},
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
    SendMessage(Get(ControlName::Button1), BM_CLICK, 0, 0);
    EXPECT_EQ(Recorded(2), (std::vector<std::string>{"https://qun.qq.com/group#!/987/member",
                                                     "https://qun.qq.com/group#!/987/member"}));
}

TEST_F(ShellOpen, EmptyBoxAsksForTheNumberAndOpensNothing) {
    OpenPageFor(L"");
    ASSERT_EQ(spy.Seen().size(), 1u);
    EXPECT_EQ(spy.Seen()[0].text, "请输入群号!");
    EXPECT_EQ(spy.Seen()[0].caption, "信息：");
    EXPECT_FALSE(spy.Seen()[0].anyIcon);
    EXPECT_TRUE(IsPlainOkBox(spy.Seen()[0]));
    EXPECT_TRUE(Recorded(0).empty());
}

}  // namespace
