#include "tests/support/WindowTesting.h"

#include <cstring>

int RunQueuedMessages(MainWindow& window, int drainCode) {
    // A quit is only taken once nothing else is queued, so this one comes last.
    PostQuitMessage(drainCode);
    return RunMessageLoop(window);
}

HeldKeys::HeldKeys(std::initializer_list<int> keys) {
    GetKeyboardState(saved_);
    BYTE state[256];
    std::memcpy(state, saved_, sizeof state);
    for (const int key : keys) state[key] |= 0x80;
    SetKeyboardState(state);
}

HeldKeys::~HeldKeys() { SetKeyboardState(saved_); }

void PostKey(HWND target, UINT key) {
    const UINT scan = MapVirtualKeyA(key, MAPVK_VK_TO_VSC);
    PostMessageA(target, WM_KEYDOWN, key, 1 | (scan << 16));
    PostMessageA(target, WM_KEYUP, key, 1 | (scan << 16) | (1u << 30) | (1u << 31));
}

void PostChars(HWND target, const std::string& chars) {
    for (const unsigned char c : chars) PostMessageA(target, WM_CHAR, c, 1);
}

void PostDoubleClick(HWND target, int x, int y) {
    const LPARAM at = MAKELPARAM(x, y);
    PostMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(target, WM_LBUTTONUP, 0, at);
    PostMessageA(target, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    PostMessageA(target, WM_LBUTTONUP, 0, at);
}

std::string TextOf(HWND window) {
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}
