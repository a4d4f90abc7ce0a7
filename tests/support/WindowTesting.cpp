#include "tests/support/WindowTesting.h"

#include <cstring>
#include <filesystem>
#include <fstream>

int RunQueuedMessages(MainWindow& window, int drainCode) {
    // A quit is only taken once nothing else is queued, so this one comes last.
    PostQuitMessage(drainCode);
    return RunMessageLoop(window);
}

namespace {

// Hands the drain code to the timer callback, which has no parameter for it.
int inputDrainCode = 0;

BOOL CALLBACK FindMessageBox(HWND window, LPARAM found) {
    wchar_t name[16] = {};
    GetClassName(window, name, 16);
    // "#32770" is the system's dialog class, which message boxes use.
    if (lstrcmp(name, L"#32770") == 0) *reinterpret_cast<bool*>(found) = true;
    return TRUE;
}

void CALLBACK QuitOnceInputIsHandled(HWND, UINT, UINT_PTR timer, DWORD) {
    bool boxOpen = false;
    EnumThreadWindows(GetCurrentThreadId(), FindMessageBox, reinterpret_cast<LPARAM>(&boxOpen));
    // The high word tells what is in the queue now. If anything is left, the timer stays alive and
    // checks again at its next tick.
    if (boxOpen || HIWORD(GetQueueStatus(QS_INPUT | QS_POSTMESSAGE | QS_SENDMESSAGE)) != 0) return;
    KillTimer(nullptr, timer);
    PostQuitMessage(inputDrainCode);
}

}  // namespace

int RunQueuedInput(MainWindow& window, int drainCode) {
    inputDrainCode = drainCode;
    SetTimer(nullptr, 0, 20, QuitOnceInputIsHandled);
    return RunMessageLoop(window);
}

HeldKeys::HeldKeys(std::initializer_list<int> keys) {
    GetKeyboardState(saved_);
    BYTE state[256];
    std::memcpy(state, saved_, sizeof state);
    // The high bit marks a key as down; the low toggle bit is kept.
    for (const int key : keys) state[key] |= 0x80;
    SetKeyboardState(state);
}

HeldKeys::~HeldKeys() { SetKeyboardState(saved_); }

void PostKey(HWND target, UINT key) {
    // The scan code sits in bits 16 to 23, above a repeat count of 1. Bits 30 and 31 mark the
    // release: scan 0x1C gives 0x001C0001, then 0xC01C0001.
    const UINT scan = MapVirtualKey(key, MAPVK_VK_TO_VSC);
    PostMessage(target, WM_KEYDOWN, key, static_cast<LPARAM>(1 | (scan << 16)));
    PostMessage(target, WM_KEYUP, key, static_cast<LPARAM>(1 | (scan << 16) | (1u << 30) | (1u << 31)));
}

void PostChars(HWND target, const std::string& chars) {
    for (const wchar_t c : WideOf936(chars)) PostMessage(target, WM_CHAR, c, 1);
}

void PostDoubleClick(HWND target, int x, int y) {
    const LPARAM at = MAKELPARAM(x, y);
    PostMessage(target, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessage(target, WM_LBUTTONUP, 0, at);
    PostMessage(target, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    PostMessage(target, WM_LBUTTONUP, 0, at);
}

void SendRealClicks(HWND target, int clicks) {
    RECT box;
    GetWindowRect(target, &box);
    const int x = (box.left + box.right) / 2, y = (box.top + box.bottom) / 2;
    // Injected buttons are physical ones, so with swapped buttons the right one acts as primary.
    const bool swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
    std::vector<INPUT> inputs;
    INPUT move = {};
    move.type = INPUT_MOUSE;
    // Absolute moves use a 0 to 65535 scale across the primary screen: x = 960 of 1920 gives
    // 32768.
    move.mi.dx = MulDiv(x, 65536, GetSystemMetrics(SM_CXSCREEN));
    move.mi.dy = MulDiv(y, 65536, GetSystemMetrics(SM_CYSCREEN));
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs.push_back(move);
    for (int i = 0; i < clicks; ++i) {
        INPUT button = {};
        button.type = INPUT_MOUSE;
        button.mi.dwFlags = swapped ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
        inputs.push_back(button);
        button.mi.dwFlags = swapped ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
        inputs.push_back(button);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void PutUtf16OnClipboard(const std::wstring& text) {
    if (!OpenClipboard(nullptr)) return;
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        void* data = GlobalLock(block);
        if (data) {
            std::memcpy(data, text.c_str(), bytes);
            GlobalUnlock(block);
        }
        if (!data || !SetClipboardData(CF_UNICODETEXT, block)) GlobalFree(block);
    }
    CloseClipboard();
}

void PutTextOnClipboard(const std::string& text) {
    if (!OpenClipboard(nullptr)) return;
    EmptyClipboard();
    if (const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
        void* data = GlobalLock(block);
        if (data) {
            std::memcpy(data, text.c_str(), text.size() + 1);
            GlobalUnlock(block);
        }
        // On success the system owns the block, so it is freed here only when it was not handed
        // over.
        if (!data || !SetClipboardData(CF_TEXT, block)) GlobalFree(block);
    }
    CloseClipboard();
}

std::wstring UrlLogPath() {
    wchar_t unixPath[MAX_PATH] = {};
    if (GetEnvironmentVariable(L"VELMORA_URL_LOG", unixPath, MAX_PATH) == 0) return std::wstring();
    // Wine maps Z: to the Unix root, so "/tmp/log" becomes "Z:\tmp\log".
    std::wstring path = std::wstring(L"Z:") + unixPath;
    for (wchar_t& c : path) c = c == L'/' ? L'\\' : c;
    return path;
}

std::vector<std::string> RecordedUrls(std::size_t count) {
    std::vector<std::string> lines;
    for (int waited = 0; waited < 10000; waited += 50) {
        // Each pass rereads the whole file, so lines from the previous pass must go. On timeout
        // the result may hold fewer than `count`.
        lines.clear();
        std::ifstream in{std::filesystem::path(UrlLogPath())};
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        if (lines.size() >= count) break;
        Sleep(50);
    }
    return lines;
}
