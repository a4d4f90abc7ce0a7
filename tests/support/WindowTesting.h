// Helpers for driving the real main window through the program's own message
// loop: messages are posted as the system would queue them, then the loop runs
// until they are all handled.
#ifndef VELMORA_TESTS_SUPPORT_WINDOWTESTING_H
#define VELMORA_TESTS_SUPPORT_WINDOWTESTING_H

#include <windows.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/MainWindow.h"
#include "tests/support/WindowText.h"

// Runs the program's message loop until everything queued so far (and what it
// queues in turn) is handled. Returns the loop's result: `drainCode` when it
// only drained the queue, or the code of a quit that the program posted itself.
int RunQueuedMessages(MainWindow& window, int drainCode = 12345);

// Like RunQueuedMessages, for input sent through the system's input queue
// (SendRealClicks): the system hands a quit out before input, so the loop is
// ended from a timer once no input or posted message is left and no message
// box of this thread is open.
int RunQueuedInput(MainWindow& window, int drainCode = 12345);

// Holds the given modifier keys down in this thread's keyboard state for one scope.
class HeldKeys {
public:
    HeldKeys(std::initializer_list<int> keys);
    ~HeldKeys();
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

private:
    BYTE saved_[256];
};

// Queues a key press (down, up) for `target` as the keyboard would.
void PostKey(HWND target, UINT key);

// Queues typed characters (code page 936 bytes) for `target` as UTF-16 WM_CHAR,
// as TranslateMessage gives them to a Unicode window.
void PostChars(HWND target, const std::string& chars);

// Queues a left double-click at a point of `target`'s client area.
void PostDoubleClick(HWND target, int x, int y);

// Clicks (`clicks` times in a row, 2 for a double-click) the middle of
// `target` with the primary button through the system's input queue
// (SendInput), as the mouse would: the messages reach whichever window the
// system routes them to, the one holding the mouse capture included. They are
// handled once the message loop runs.
void SendRealClicks(HWND target, int clicks);

// Sets the clipboard to a text the plain way, independently of the code under test.
void PutTextOnClipboard(const std::string& text);
// The same with the text as UTF-16 (CF_UNICODETEXT), as a browser or a chat
// program puts it there: the same characters under every system code page.
void PutUtf16OnClipboard(const std::wstring& text);

// Whether the shell's browser is the recorder of the project's Wine test prefix.
// Elsewhere (a build on Windows) the tests that open pages are skipped, so that
// no test reaches a real browser.
#ifdef VELMORA_BROWSER_RECORDED
inline constexpr bool kBrowserIsRecorded = true;
#else
inline constexpr bool kBrowserIsRecorded = false;
#endif

// The log to which the test prefix's browser (a recorder) appends every
// address the shell hands it, as a Windows path; empty outside scripts/wine-run.sh.
std::wstring UrlLogPath();

// The recorded addresses, once at least `count` have arrived (or after 10 s).
std::vector<std::string> RecordedUrls(std::size_t count);

// A fresh main window for each test, shown and with its start-up messages handled.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = MainWindow::Create(GetModuleHandle(nullptr));
        ASSERT_TRUE(window);
        RunQueuedMessages(*window);
    }
    HWND Get(ControlName name) const { return window->Control(name); }
    std::unique_ptr<MainWindow> window;
};

#endif
