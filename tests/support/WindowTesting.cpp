#include "tests/support/WindowTesting.h"

#include <cstring>
#include <fstream>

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


void PutTextOnClipboard(const std::string& text) {
    if (!OpenClipboard(nullptr)) return;
    EmptyClipboard();
    if (const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
        std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
        GlobalUnlock(block);
        if (!SetClipboardData(CF_TEXT, block)) GlobalFree(block);
    }
    CloseClipboard();
}

std::string UrlLogPath() {
    char unixPath[MAX_PATH] = {};
    if (GetEnvironmentVariableA("VELMORA_URL_LOG", unixPath, MAX_PATH) == 0) return "";
    std::string path = std::string("Z:") + unixPath;
    for (char& c : path) c = c == '/' ? '\\' : c;
    return path;
}

std::vector<std::string> RecordedUrls(std::size_t count) {
    std::vector<std::string> lines;
    for (int waited = 0; waited < 10000; waited += 50) {
        lines.clear();
        std::ifstream in(UrlLogPath());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        if (lines.size() >= count) break;
        Sleep(50);
    }
    return lines;
}
