/*
 * Answers DPI questions through user32 functions looked up by name at run time, each result kept
 * in a function-local static. Where a function is missing, the system-wide value stands in, so
 * callers need no version check.
 */
#include "win/Dpi.h"

namespace {

// The per-monitor functions exist from Windows 10 1607 on; before that the
// system's DPI is the only one there is.
template <class Function>
Function User32Function(const char* name) {
    const HMODULE user32 = GetModuleHandle(L"user32.dll");
    return user32 ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name))) : nullptr;
}

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);

}  // namespace

UINT SystemDpi() {
    const HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : kDesignDpi;
}

UINT DpiOfWindow(HWND window) {
    static const auto getDpiForWindow = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    // 0 stands for a missing function as well as for an invalid window; both end at the system's
    // DPI.
    const UINT dpi = getDpiForWindow ? getDpiForWindow(window) : 0;
    return dpi > 0 ? dpi : SystemDpi();
}

SIZE FrameSizeForDpi(DWORD style, DWORD exStyle, UINT dpi) {
    static const auto adjust = User32Function<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
    // An empty client rectangle grows to the frame alone: left -8 and right 8 give a width of 16.
    // FALSE leaves out a menu bar's height.
    RECT frame = {0, 0, 0, 0};
    if (!adjust || !adjust(&frame, style, FALSE, exStyle, dpi)) AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

int SystemMetricForDpi(int index, UINT dpi) {
    static const auto metric = User32Function<GetSystemMetricsForDpiFunction>("GetSystemMetricsForDpi");
    return metric ? metric(index, dpi) : GetSystemMetrics(index);
}
