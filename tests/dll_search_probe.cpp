// Started by dll_planting_test.sh from a folder that also holds a planted DLL
// named like a system DLL: runs the three moves on the real window, then loads
// that system DLL by name, as the system loads such DLLs on demand. With
// --restrict it first restricts the DLL search as the program's entry does.
#include <windows.h>
#include <ole2.h>

#include "app/MainWindow.h"
#include "win/DllSearch.h"

namespace {

// Closes every message box as soon as it is set up.
LRESULT CALLBACK PressOk(int code, WPARAM wParam, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == WM_INITDIALOG) PostMessage(call->hwnd, WM_COMMAND, IDOK, 0);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && lstrcmpA(argv[1], "--restrict") == 0) RestrictDllSearchToSystem();
    const HHOOK hook = SetWindowsHookEx(WH_CALLWNDPROCRET, PressOk, nullptr, GetCurrentThreadId());
    OleInitialize(nullptr);
    int code = 1;
    if (const auto window = MainWindow::Create(GetModuleHandle(nullptr))) {
        SetWindowText(window->Control(ControlName::GroupNumberBox), L"12345");
        PostMessage(window->Control(ControlName::OpenPageButton), BM_CLICK, 0, 0);
        SetWindowText(window->Control(ControlName::PasteBox), L"\u7532(123)");
        PostMessage(window->Control(ControlName::ExtractButton), BM_CLICK, 0, 0);
        PostMessage(window->Control(ControlName::OutputBox), WM_LBUTTONDBLCLK, MK_LBUTTON, 0);
        PostQuitMessage(0);
        RunMessageLoop(*window);
        code = 0;
    }
    if (const HMODULE loaded = LoadLibrary(L"dwmapi.dll")) FreeLibrary(loaded);
    OleUninitialize();
    UnhookWindowsHookEx(hook);
    return code;
}
