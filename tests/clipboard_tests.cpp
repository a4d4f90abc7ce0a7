// Copying the output to the real clipboard, read back byte for byte.
#include "app/ClipboardCopy.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/MainWindow.h"
#include "tests/support/EditBox.h"
#include "tests/support/MessageBoxSpy.h"
#include "tests/support/WindowTesting.h"

namespace {

struct ClipboardText {
    std::string bytes;      // CF_TEXT, up to the first zero byte
    bool terminated = false;
    SIZE_T blockSize = 0;
    bool hasUnicode = false;  // a CF_UNICODETEXT block was set by the program, not synthesised
    std::wstring unicode;     // CF_UNICODETEXT, up to the first zero unit
    bool unicodeTerminated = false;
};

std::optional<ClipboardText> ReadClipboard() {
    if (!OpenClipboard(nullptr)) return std::nullopt;
    std::optional<ClipboardText> result;
    // The system lists the formats that were set first and the ones it
    // synthesises after them (CF_LOCALE among them, when only text was set).
    bool unicodeSet = false;
    for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format)) {
        if (format == CF_LOCALE) break;
        if (format == CF_UNICODETEXT) unicodeSet = true;
    }
    if (const HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const auto* bytes = static_cast<const char*>(GlobalLock(data))) {
            ClipboardText text;
            text.blockSize = GlobalSize(data);
            for (SIZE_T i = 0; i < text.blockSize; ++i) {
                if (bytes[i] == '\0') {
                    text.terminated = true;
                    break;
                }
                text.bytes += bytes[i];
            }
            GlobalUnlock(data);
            if (const HANDLE wide = GetClipboardData(CF_UNICODETEXT)) {
                if (const auto* units = static_cast<const wchar_t*>(GlobalLock(wide))) {
                    text.hasUnicode = unicodeSet;
                    const SIZE_T count = GlobalSize(wide) / sizeof(wchar_t);
                    for (SIZE_T i = 0; i < count; ++i) {
                        if (units[i] == L'\0') {
                            text.unicodeTerminated = true;
                            break;
                        }
                        text.unicode += units[i];
                    }
                    GlobalUnlock(wide);
                }
            }
            result = text;
        }
    }
    CloseClipboard();
    return result;
}

// The CF_TEXT bytes; a failure of the test (not a crash) when there is no text.
std::string ClipboardBytes() {
    const std::optional<ClipboardText> read = ReadClipboard();
    if (!read) {
        ADD_FAILURE() << "no text on the clipboard";
        return std::string();
    }
    return read->bytes;
}

// Another process holding the clipboard open for the lifetime of this object.
class ClipboardHeldElsewhere {
public:
    ClipboardHeldElsewhere() {
        ready_ = CreateEvent(nullptr, TRUE, FALSE, L"VelmoraTestClipboardReady");
        release_ = CreateEvent(nullptr, TRUE, FALSE, L"VelmoraTestClipboardRelease");
        wchar_t exe[MAX_PATH];
        GetModuleFileName(nullptr, exe, MAX_PATH);
        std::wstring command = exe;
        command = L"\"" + command.substr(0, command.rfind(L'\\')) +
                  L"\\clipboard_holder.exe\" VelmoraTestClipboardReady VelmoraTestClipboardRelease";
        STARTUPINFO startup = {};
        startup.cb = sizeof startup;
        started_ = CreateProcess(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                 &process_) != FALSE;
        held_ = started_ && WaitForSingleObject(ready_, 20000) == WAIT_OBJECT_0;
    }
    ~ClipboardHeldElsewhere() {
        SetEvent(release_);
        if (started_) {
            WaitForSingleObject(process_.hProcess, 20000);
            CloseHandle(process_.hProcess);
            CloseHandle(process_.hThread);
        }
        CloseHandle(ready_);
        CloseHandle(release_);
    }
    ClipboardHeldElsewhere(const ClipboardHeldElsewhere&) = delete;
    ClipboardHeldElsewhere& operator=(const ClipboardHeldElsewhere&) = delete;
    bool Held() const { return held_; }

private:
    HANDLE ready_, release_;
    PROCESS_INFORMATION process_ = {};
    bool started_ = false, held_ = false;
};

// CF_UNICODETEXT holds the text unchanged, whatever code page 936 lacks;
// CF_TEXT its code page 936 bytes, where such a character can only be "?".
TEST(CopyTextToClipboard, PutsTheTextInUtf16AndItsCodePage936Bytes) {
    struct Case { const char* name; std::wstring text; std::string bytes; };
    const Case cases[] = {
        {"several lines", L"123@qq.com\r\n456@qq.com\r\n", "123@qq.com\r\n456@qq.com\r\n"},
        {"empty", L"", ""},
        {"Chinese in code page 936", L"\u4E2D\u6587(1)\r\n", "\xD6\xD0\xCE\xC4(1)\r\n"},
        {"full-width brackets and digits", L"\uFF08\uFF11\uFF09", "\xA3\xA8\xA3\xB1\xA3\xA9"},
        {"a superscript is no digit", L"\u00B2@qq.com", "?@qq.com"},
        {"a Latin letter with a diaeresis", L"Zo\u00EB <zoe@example.com>\r\n", "Zo? <zoe@example.com>\r\n"},
        {"an emoji", L"\U0001F600 VIP\r\n10001@qq.com\r\n", "?? VIP\r\n10001@qq.com\r\n"},
        {"Thai", L"\u0E2A\u0E21\u0E0A\u0E32\u0E22 10001@qq.com", "????? 10001@qq.com"},
        {"one address", L"10001@qq.com\r\n", "10001@qq.com\r\n"},
    };
    const HWND owner = CreateWindowEx(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PutTextOnClipboard("former content");
        ASSERT_EQ(CopyTextToClipboard(c.text, owner), CopyResult::Copied);
        const std::optional<ClipboardText> read = ReadClipboard();
        ASSERT_TRUE(read);
        EXPECT_EQ(read->bytes, c.bytes);
        EXPECT_TRUE(read->terminated);
        EXPECT_GE(read->blockSize, c.bytes.size() + 1);
        EXPECT_TRUE(read->hasUnicode) << "set by the program, not left to the system's conversion";
        EXPECT_EQ(read->unicode, c.text);
        EXPECT_TRUE(read->unicodeTerminated);
    }
    EXPECT_EQ(ClipboardBytes(), "10001@qq.com\r\n");
    DestroyWindow(owner);
}

TEST(CopyTextToClipboard, ClipboardHeldByAnotherProgramIsLeftAlone) {
    PutTextOnClipboard("former content");
    CopyResult result = CopyResult::Copied;
    {
        const ClipboardHeldElsewhere holder;
        ASSERT_TRUE(holder.Held());
        result = CopyTextToClipboard(L"new text", nullptr);
    }
    EXPECT_EQ(result, CopyResult::ClipboardBusy);
    EXPECT_EQ(ClipboardBytes(), "former content");
}

class OutputDoubleClick : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        output = Get(ControlName::OutputBox);
        PutTextOnClipboard("former content");
    }
    HWND output = nullptr;
    MessageBoxSpy spy;
};

TEST_F(OutputDoubleClick, CopiesTheWholeBoxThenSelectsTheWord) {
    SetTextOf(output, "123@qq.com\r\n456@qq.com\r\n");
    SetFocus(output);
    SendMessage(output, EM_SETSEL, 2, 4);
    PostDoubleClick(output, 8, 5);
    RunQueuedMessages(*window);
    EXPECT_EQ(ClipboardBytes(), "123@qq.com\r\n456@qq.com\r\n");
    ASSERT_EQ(spy.Seen().size(), 1u);
    EXPECT_EQ(spy.Seen()[0].text, "复制成功！");
    EXPECT_FALSE(spy.Seen()[0].anyIcon);
    EXPECT_TRUE(IsPlainOkBox(spy.Seen()[0]));
    EXPECT_TRUE(IsModalFor(spy.Seen()[0], window->Handle()));
    DWORD start = 0, end = 0;
    SendMessage(output, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u) << "the box selected the word under the pointer afterwards";
    EXPECT_GT(end, 0u);
    EXPECT_EQ(TextOf(output), "123@qq.com\r\n456@qq.com\r\n");
}

// The confirmation box takes the button-up of the double-click; the output box
// must not be left waiting for it with the mouse captured, or the user's next
// click (here on the extract button) would only end that wait.
TEST_F(OutputDoubleClick, TheClickAfterTheConfirmationReachesItsButton) {
    SetTextOf(output, "1@qq.com\r\n");
    SetTextOf(Get(ControlName::PasteBox), "(42424)");
    SendRealClicks(output, 2);
    RunQueuedInput(*window);
    ASSERT_EQ(spy.Seen().size(), 1u);
    EXPECT_EQ(spy.Seen()[0].text, "复制成功！");
    EXPECT_NE(GetCapture(), output) << "the box is not left waiting for a button-up";
    SendRealClicks(Get(ControlName::ExtractButton), 1);
    RunQueuedInput(*window);
    EXPECT_EQ(TextOf(output), "1@qq.com\r\n42424@qq.com\r\n");
    EXPECT_EQ(ClipboardBytes(), "1@qq.com\r\n");
}

// What a browser leaves on the clipboard after copying a page: the text and
// the page's HTML.
void PutCopiedPageOnClipboard() {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    const std::wstring text = L"\u7FA4\u6210\u5458\t123456789\r\n";
    const std::string html = "Version:0.9\r\n<td>123456789</td>";
    const UINT htmlFormat = RegisterClipboardFormat(L"HTML Format");
    for (const auto& [format, data, size] :
         {std::tuple<UINT, const void*, std::size_t>{CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t)},
          std::tuple<UINT, const void*, std::size_t>{htmlFormat, html.c_str(), html.size() + 1}}) {
        const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
        std::memcpy(GlobalLock(block), data, size);
        GlobalUnlock(block);
        SetClipboardData(format, block);
    }
    CloseClipboard();
}

// The formats on the clipboard with their bytes, in the system's order.
std::vector<std::pair<UINT, std::string>> ClipboardContent() {
    std::vector<std::pair<UINT, std::string>> content;
    if (!OpenClipboard(nullptr)) return content;
    for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format)) {
        std::string bytes;
        if (const HANDLE data = GetClipboardData(format)) {
            if (const auto* locked = static_cast<const char*>(GlobalLock(data))) {
                bytes.assign(locked, GlobalSize(data));
                GlobalUnlock(data);
            }
        }
        content.emplace_back(format, bytes);
    }
    CloseClipboard();
    return content;
}

// An output box that is empty, or holds blanks and line breaks alone, has
// nothing to copy: the page the user just copied in the browser stays on the
// clipboard, and the user is told.
TEST_F(OutputDoubleClick, ABoxWithNothingToCopyLeavesTheClipboardAlone) {
    const char* const boxes[] = {"", "\r\n", "\r\n\r\n", "  \t\r\n ", "\xA1\xA1\r\n\xA1\xA1", "\n"};
    for (const char* box : boxes) {
        SCOPED_TRACE(testing::PrintToString(std::string(box)));
        spy.Clear();
        SetTextOf(output, box);
        PutCopiedPageOnClipboard();
        const auto before = ClipboardContent();
        ASSERT_GE(before.size(), 2u);
        PostDoubleClick(output, 5, 5);
        RunQueuedMessages(*window);
        EXPECT_EQ(ClipboardContent(), before) << "every format and its bytes as they were";
        ASSERT_EQ(spy.Seen().size(), 1u);
        EXPECT_EQ(spy.Seen()[0].text, "没有可复制的内容！");
        EXPECT_FALSE(spy.Seen()[0].anyIcon);
        EXPECT_TRUE(IsPlainOkBox(spy.Seen()[0]));
        EXPECT_TRUE(IsModalFor(spy.Seen()[0], window->Handle()));
        EXPECT_EQ(TextOf(output), box);
    }
}

// What the user typed into the box beside the addresses reaches the clipboard
// as the box shows it: every character in the Unicode format, the addresses
// byte for byte in both.
TEST_F(OutputDoubleClick, TheCopyKeepsEveryCharacterTheBoxShows) {
    const std::wstring shown =
        L"Zo\u00EB <zoe@example.com>\r\n\U0001F600 VIP\r\n\u0E2A\u0E21\u0E0A\u0E32\u0E22\r\n"
        L"\u5F20\u4E09\r\n123456789@qq.com\r\n";
    SetWindowText(output, shown.c_str());
    PostDoubleClick(output, 5, 5);
    RunQueuedMessages(*window);
    const std::optional<ClipboardText> read = ReadClipboard();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->unicode, shown);
    EXPECT_TRUE(read->unicodeTerminated);
    EXPECT_EQ(read->bytes, "Zo? <zoe@example.com>\r\n?? VIP\r\n?????\r\n\xD5\xC5\xC8\xFD\r\n123456789@qq.com\r\n");
    ASSERT_EQ(spy.Seen().size(), 1u);
    EXPECT_EQ(spy.Seen()[0].text, "复制成功！");
}

// Blanks and line breaks around an address are copied with it, byte for byte.
TEST_F(OutputDoubleClick, BlanksAroundAnAddressAreCopiedWithIt) {
    SetTextOf(output, "\r\n 1@qq.com\r\n\r\n");
    PostDoubleClick(output, 5, 5);
    RunQueuedMessages(*window);
    const std::optional<ClipboardText> read = ReadClipboard();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->bytes, "\r\n 1@qq.com\r\n\r\n");
    EXPECT_TRUE(read->terminated);
    ASSERT_EQ(spy.Seen().size(), 1u);
    EXPECT_EQ(spy.Seen()[0].text, "复制成功！");
}

TEST_F(OutputDoubleClick, TwoDoubleClicksCopyTwice) {
    SetTextOf(output, "typed by the user");
    PostDoubleClick(output, 5, 5);
    RunQueuedMessages(*window);
    PutTextOnClipboard("in between");
    PostDoubleClick(output, 5, 5);
    RunQueuedMessages(*window);
    EXPECT_EQ(ClipboardBytes(), "typed by the user");
    EXPECT_EQ(spy.Seen().size(), 2u);
}

TEST_F(OutputDoubleClick, HeldClipboardIsReportedAsAFailure) {
    SetTextOf(output, "1@qq.com\r\n");
    {
        const ClipboardHeldElsewhere holder;
        ASSERT_TRUE(holder.Held());
        PostDoubleClick(output, 5, 5);
        RunQueuedMessages(*window);
    }
    EXPECT_EQ(ClipboardBytes(), "former content");
    EXPECT_EQ(TextOf(output), "1@qq.com\r\n");
    ASSERT_EQ(spy.Seen().size(), 1u);
    EXPECT_EQ(spy.Seen()[0].text, "复制失败，剪贴板正被其他程序占用，请稍后再试！") << "busy: try again";
    EXPECT_TRUE(spy.Seen()[0].stopIcon);
    EXPECT_TRUE(IsPlainOkBox(spy.Seen()[0]));
    EXPECT_TRUE(IsModalFor(spy.Seen()[0], window->Handle()));
}

}  // namespace
