// Helpers for driving the real main window through the program's own message
// loop: messages are posted as the system would queue them, then the loop runs
// until they are all handled.
#ifndef VELMORA_TESTS_SUPPORT_WINDOWTESTING_H
#define VELMORA_TESTS_SUPPORT_WINDOWTESTING_H

#include <windows.h>

#include <initializer_list>
#include <string>

#include "app/MainWindow.h"

// Runs the program's message loop until everything queued so far (and what it
// queues in turn) is handled. Returns the loop's result: `drainCode` when it
// only drained the queue, or the code of a quit that the program posted itself.
int RunQueuedMessages(MainWindow& window, int drainCode = 12345);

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

// Queues typed characters for `target` (WM_CHAR), as after TranslateMessage.
void PostChars(HWND target, const std::string& chars);

// Queues a left double-click at a point of `target`'s client area.
void PostDoubleClick(HWND target, int x, int y);

std::string TextOf(HWND window);
std::string ClassOf(HWND window);

#endif
