#include "app/MainWindow.h"

#include <commctrl.h>
#include <windowsx.h>

#include <string>

#include "app/ClipboardCopy.h"
#include "app/Label.h"
#include "app/PageOpener.h"
#include "app/Resources.h"
#include "extract/MemberAddresses.h"
#include "regex/ComOwners.h"

const std::array<ControlLayout, kControlCount> kControlLayout = {{
    {ControlName::Edit3, ControlKind::MultiLineEdit, 369171282u, 222, 28, 136, 152, ""},
    {ControlName::Label3, ControlKind::Label, 369171281u, 224, 5, 136, 24, "QQ邮箱输出(双击复制)："},
    {ControlName::Button2, ControlKind::PushButton, 369171280u, 9, 153, 200, 24, "2.一键取出群成员邮箱"},
    {ControlName::Edit2, ControlKind::MultiLineEdit, 369171279u, 8, 104, 200, 40, ""},
    {ControlName::Label2, ControlKind::Label, 369171278u, 8, 80, 152, 16, "把复制的文本粘贴到这里："},
    {ControlName::Button1, ControlKind::PushButton, 369171277u, 10, 48, 200, 24, "1.打开登录后复制页面文本"},
    {ControlName::Edit1, ControlKind::OneLineEdit, 369171276u, 72, 11, 136, 24, ""},
    {ControlName::Label1, ControlKind::Label, 369171275u, 8, 16, 64, 16, "输入群号："},
}};

namespace {

constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_DLGFRAME | WS_CLIPCHILDREN;
constexpr char kStartupFailedMessage[] = "加载启动窗口失败！";

struct KindStyle {
    const char* windowClass;
    DWORD style;
    DWORD exStyle;
};

KindStyle StyleOf(ControlKind kind) {
    constexpr DWORD child = WS_CHILD | WS_CLIPSIBLINGS;
    switch (kind) {
    case ControlKind::MultiLineEdit:
        return {"EDIT", child | WS_TABSTOP | ES_LEFT | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
                WS_EX_CLIENTEDGE};
    case ControlKind::OneLineEdit:
        return {"EDIT", child | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case ControlKind::PushButton:
        return {"BUTTON", child | WS_TABSTOP | BS_PUSHBUTTON | BS_CENTER | BS_VCENTER | BS_MULTILINE, 0};
    case ControlKind::Label:
        break;
    }
    return {kLabelClassName, child, 0};
}

bool IsEdit(ControlKind kind) { return kind == ControlKind::MultiLineEdit || kind == ControlKind::OneLineEdit; }

// The group number box takes typed digits and the minus sign only; control
// characters (Backspace, the clipboard shortcuts) pass, and pasted text is not
// filtered since it does not arrive as typed characters.
LRESULT CALLBACK DigitFilterProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (message == WM_CHAR && wParam >= 32 && !((wParam >= '0' && wParam <= '9') || wParam == '-')) return 0;
    return DefSubclassProc(edit, message, wParam, lParam);
}
constexpr UINT_PTR kDigitFilterId = 1;

bool KeyDown(int key) { return GetKeyState(key) < 0; }

bool RegisterMainWindowClass(HINSTANCE instance, WNDPROC proc) {
    WNDCLASSEXA windowClass = {};
    if (GetClassInfoExA(instance, kMainWindowClassName, &windowClass)) return true;
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = kMainWindowClassName;
    return RegisterClassExA(&windowClass) != 0;
}

// The program's icon, a single image used at its own size for both icons.
HICON ProgramIcon(HINSTANCE instance) {
    return static_cast<HICON>(
        LoadImageA(instance, MAKEINTRESOURCEA(kProgramIconId), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR | LR_SHARED));
}

}  // namespace

std::unique_ptr<MainWindow> MainWindow::Create(HINSTANCE instance) {
    std::unique_ptr<MainWindow> self(new MainWindow());
    if (!RegisterLabelClass(instance) || !RegisterMainWindowClass(instance, WindowProc)) return nullptr;
    const int left = (GetSystemMetrics(SM_CXSCREEN) - kMainWindowWidth) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - kMainWindowHeight) / 2;
    if (!CreateWindowExA(0, kMainWindowClassName, kMainWindowTitle, kWindowStyle, left, top, kMainWindowWidth,
                         kMainWindowHeight, nullptr, nullptr, instance, self.get())) {
        return nullptr;
    }
    RECT outer;
    GetWindowRect(self->window_, &outer);
    if (outer.right - outer.left != kMainWindowWidth || outer.bottom - outer.top != kMainWindowHeight) {
        SetWindowPos(self->window_, nullptr, left, top, kMainWindowWidth, kMainWindowHeight,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    const HICON icon = ProgramIcon(instance);
    SendMessageA(self->window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageA(self->window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    SendMessageA(self->window_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    if (!self->CreateControls(instance)) return nullptr;

    for (const HWND control : self->controls_) ShowWindow(control, SW_SHOWNOACTIVATE);
    self->quitOnDestroy_ = true;
    ShowWindow(self->window_, SW_SHOWNORMAL);
    return self;
}

bool MainWindow::CreateControls(HINSTANCE instance) {
    const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    HWND above = HWND_TOP;
    for (const ControlLayout& layout : kControlLayout) {
        const KindStyle kind = StyleOf(layout.kind);
        const HWND control = CreateWindowExA(kind.exStyle, kind.windowClass, layout.text, kind.style, layout.left,
                                             layout.top, layout.width, layout.height, window_,
                                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(layout.id)), instance,
                                             nullptr);
        if (!control) return false;
        controls_[static_cast<int>(layout.name)] = control;
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        if (IsEdit(layout.kind)) {
            SendMessageA(control, EM_LIMITTEXT, 0, 0);  // the platform maximum
            SendMessageA(control, EM_SETSEL, 0, 0);
        }
        // Stacked in the stored order: each control right below the one before.
        SetWindowPos(control, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        above = control;
    }
    return SetWindowSubclass(Control(ControlName::Edit1), DigitFilterProc, kDigitFilterId, 0) != FALSE;
}

MainWindow::~MainWindow() {
    if (window_) {
        quitOnDestroy_ = false;
        DestroyWindow(window_);
    }
}

void MainWindow::RestoreFocus() { SetFocus(lastFocus_ ? lastFocus_ : Control(ControlName::Edit1)); }

void MainWindow::MoveFocus(int step) {
    const HWND focus = GetFocus();
    const int count = static_cast<int>(kFocusOrder.size());
    int at = 0;
    for (int i = 0; i < count; ++i) {
        if (Control(kFocusOrder[static_cast<std::size_t>(i)]) == focus) at = i;
    }
    SetFocus(Control(kFocusOrder[static_cast<std::size_t>((at + step + count) % count)]));
}

bool MainWindow::PreTranslateMessage(MSG& message) {
    if (!window_ || (message.hwnd != window_ && !IsChild(window_, message.hwnd))) return false;

    if (message.message == WM_LBUTTONDBLCLK && message.hwnd == Control(ControlName::Edit3)) {
        const int modifiers = ((message.wParam & MK_CONTROL) ? 1 : 0) + ((message.wParam & MK_SHIFT) ? 2 : 0) +
                              (KeyDown(VK_MENU) ? 4 : 0);
        OnOutputDoubleClick(message.hwnd, GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam), modifiers);
        return false;  // the box still makes its own response (it selects the word)
    }
    if (message.message != WM_KEYDOWN) return false;

    const bool ctrl = KeyDown(VK_CONTROL), shift = KeyDown(VK_SHIFT), alt = KeyDown(VK_MENU);
    switch (message.wParam) {
    case VK_TAB:
        if (ctrl || alt) return false;
        MoveFocus(shift ? -1 : 1);
        return true;
    case VK_ESCAPE:
        if (ctrl || shift || alt) return false;
        SendMessageA(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    default:
        // Enter: the multi-line boxes claim it and insert a line break; anywhere
        // else there is no default button, so it is an ordinary key press.
        return false;
    }
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) {
            const HWND from = reinterpret_cast<HWND>(lParam);
            if (from == Control(ControlName::Button1)) OnOpenPageClick(Control(ControlName::Edit1));
            if (from == Control(ControlName::Button2))
                OnExtractClick(Control(ControlName::Edit2), Control(ControlName::Edit3));
        }
        return 0;
    case WM_CTLCOLOREDIT: {
        const HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkColor(dc, RGB(255, 255, 255));
        return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (focus && IsChild(window_, focus)) lastFocus_ = focus;
        } else {
            RestoreFocus();
        }
        return 0;
    case WM_SETFOCUS:
        RestoreFocus();
        return 0;
    case WM_SETFONT:
        font_ = reinterpret_cast<HFONT>(wParam);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(font_);
    case WM_DESTROY:
        if (quitOnDestroy_) PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window_, message, wParam, lParam);
    }
}

LRESULT CALLBACK MainWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!self) return DefWindowProcA(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        self->window_ = nullptr;
        self->controls_ = {};
        return DefWindowProcA(window, message, wParam, lParam);
    }
    return self->HandleMessage(message, wParam, lParam);
}

int RunMessageLoop(MainWindow& window) {
    MSG message;
    for (;;) {
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == 0) return static_cast<int>(message.wParam);
        if (got == -1) return -1;
        if (!window.PreTranslateMessage(message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
}

namespace {

// The current directory becomes the folder that holds the program file. A path
// without a backslash leaves it as it was; a failure is ignored.
void EnterProgramFolder() {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return;
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t cut = path.find_last_of('\\');
    if (cut == std::string::npos) return;
    // "C:\Velmora.exe" lives in "C:\", not in "C:" (the drive's current folder).
    path.resize(cut == 2 && path[1] == ':' ? cut + 1 : cut);
    SetCurrentDirectoryA(path.c_str());
}

}  // namespace

int RunVelmora(HINSTANCE instance) {
    const ScopedOleInit ole;
    EnterProgramFolder();
    const std::unique_ptr<MainWindow> window = MainWindow::Create(instance);
    if (!window) {
        MessageBoxA(nullptr, kStartupFailedMessage, kMainWindowTitle, MB_ICONERROR);
        return -1;
    }
    return RunMessageLoop(*window);
}
