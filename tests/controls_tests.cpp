// The thin helpers through which the handlers reach the controls and the user
// (win/Controls.h): message boxes, reading a control's text and appending to
// an edit box, each against the real system controls.
#include "win/Controls.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/EditBox.h"
#include "tests/support/MessageBoxSpy.h"

namespace {

TEST(ShowMessageBox, NullPointerShowsAnEmptyMessage) {
    MessageBoxSpy spy;
    ShowMessageBox(nullptr, static_cast<const char*>(nullptr), 0);
    ASSERT_EQ(spy.Seen().size(), 1u);
    EXPECT_EQ(spy.Seen()[0].text, "");
    EXPECT_EQ(spy.Seen()[0].caption, "信息：");
}

// A box shown for a control belongs to the control's top-level window, which
// alone takes no input meanwhile; a box without a window (the start-up error)
// is task-modal: every window of the thread is disabled.
TEST(ShowMessageBox, OwnedByTheControlsWindowOrTaskModal) {
    const HWND window = CreateWindowEx(0, L"STATIC", L"window", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                       nullptr, nullptr);
    const HWND control = CreateWindowEx(0, L"EDIT", L"", WS_CHILD, 0, 0, 50, 20, window, nullptr, nullptr, nullptr);
    MessageBoxSpy spy;
    ShowMessageBox(control, "owned", 0);
    ShowMessageBox(window, "owned too", MB_ICONERROR);
    ShowMessageBox(nullptr, "no window yet", MB_ICONERROR);
    ASSERT_EQ(spy.Seen().size(), 3u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(IsModalFor(spy.Seen()[i], window)) << i;
        EXPECT_FALSE(spy.Seen()[i].probeDisabled) << "not the thread's other windows";
    }
    EXPECT_TRUE(spy.Seen()[1].stopIcon);
    EXPECT_EQ(spy.Seen()[2].owner, nullptr);
    EXPECT_TRUE(spy.Seen()[2].probeDisabled) << "task-modal";
    EXPECT_TRUE(IsWindowEnabled(window)) << "enabled again once the boxes closed";
    DestroyWindow(window);
}

TEST(GetControlText, TheBoxsTextInCodePage936) {
    struct Case { const char* name; const wchar_t* text; const char* bytes; };
    const Case cases[] = {
        {"empty", L"", ""},
        {"Chinese and ASCII", L"\u4E2D(1)", "\xD6\xD0(1)"},
        {"full-width digits keep their codes", L"\uFF11\uFF12", "\xA3\xB1\xA3\xB2"},
        {"look-alike digits become question marks", L"(\u00B2\u00B3\u00B9)", "(\?\?\?)"},
        {"outside the code page", L"\u0E01x", "?x"},
        {"a letter and its combining accent are the accented letter", L"(e\u0301)", "(\xA8\xA6)"},
        {"a kana and its voicing mark are the voiced kana", L"\u304B\u3099", "\xA4\xAC"},
        {"a mark late in a long text", L"\u4E2D(1)\t\u7537\r\n\u4E2D(2)\t\u5973\r\ne\u0304",
         "\xD6\xD0(1)\t\xC4\xD0\r\n\xD6\xD0(2)\t\xC5\xAE\r\n\xA8\xA5"},
    };
    EditBox box;
    for (const Case& c : cases) {
        SetWindowText(box.Get(), c.text);
        EXPECT_EQ(GetControlText(box.Get()).View(), c.bytes) << c.name;
    }
}

// The added text goes behind everything the box holds, whatever the user
// selected, and on a line of its own; the caret ends behind it and the
// addition cannot be undone.
TEST(AppendEditText, AddsAtTheEndWhateverTheSelection) {
    struct Case {
        const char* name;
        std::string before;
        int selectionStart, selectionEnd;
        std::string after;
    };
    const Case cases[] = {
        {"into an empty box", "", 0, 0, "9@qq.com\r\n"},
        {"a selection inside the text", "abc\r\ndef", 1, 3, "abc\r\ndef\r\n9@qq.com\r\n"},
        {"the caret at the start", "1@qq.com\r\n", 0, 0, "1@qq.com\r\n9@qq.com\r\n"},
        {"the whole text selected", "1@qq.com\r\n", 0, -1, "1@qq.com\r\n9@qq.com\r\n"},
        {"behind Chinese text without a line break", "中文中文", 2, 2, "中文中文\r\n9@qq.com\r\n"},
        {"a lone line feed is no line break of the box", "typed\n", 0, 0, "typed\n\r\n9@qq.com\r\n"},
    };
    EditBox box;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box.SetText(c.before);
        SendMessage(box.Get(), EM_SETSEL, static_cast<WPARAM>(c.selectionStart), c.selectionEnd);
        AppendEditText(box.Get(), "9@qq.com\r\n");
        EXPECT_EQ(box.GetText(), c.after);
        DWORD start = 0, end = 0;
        SendMessage(box.Get(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        const auto length = static_cast<DWORD>(GetWindowTextLength(box.Get()));
        EXPECT_EQ(start, length) << "the caret stands behind the added text";
        EXPECT_EQ(end, length);
        EXPECT_FALSE(SendMessage(box.Get(), EM_CANUNDO, 0, 0)) << "the append cannot be undone";
    }
}

}  // namespace
