#include "app/MainWindow.h"

#include <commctrl.h>
#include <imm.h>

#include <string>

#include "app/ClipboardCopy.h"
#include "app/HandlerGuard.h"
#include "app/Label.h"
#include "app/PageOpener.h"
#include "app/Resources.h"
#include "extract/ExtractClick.h"
#include "win/ComOwners.h"
#include "win/Dpi.h"
#include "win/Wide.h"

namespace {

enum class ControlKind { MultiLineEdit, OneLineEdit, Label, PushButton };

struct ControlLayout {
    ControlName name;
    ControlKind kind;
    uint32_t id;
    int left, top, width, height;
    const char* text;
};

// The window's layout at 96 DPI: identifiers, places (client coordinates),
// sizes and texts, in stacking order. At another DPI every place and size is
// scaled. Each label stands right before the box it names, as in a dialog
// template: accessibility names a box by the static text before it.
const std::array<ControlLayout, kControlCount> kControlLayout = {{
    {ControlName::OutputLabel, ControlKind::Label, kOutputLabelId, 224, 5, 136, 24, "QQ邮箱输出(双击复制)："},
    {ControlName::OutputBox, ControlKind::MultiLineEdit, kOutputBoxId, 222, 28, 136, 152, ""},
    {ControlName::ExtractButton, ControlKind::PushButton, kExtractButtonId, 9, 153, 200, 24, "2.一键取出群成员邮箱"},
    {ControlName::PasteLabel, ControlKind::Label, kPasteLabelId, 8, 80, 152, 16, "把复制的文本粘贴到这里："},
    {ControlName::PasteBox, ControlKind::MultiLineEdit, kPasteBoxId, 8, 104, 200, 40, ""},
    {ControlName::OpenPageButton, ControlKind::PushButton, kOpenPageButtonId, 10, 48, 200, 24, "1.打开登录后复制页面文本"},
    {ControlName::GroupNumberLabel, ControlKind::Label, kGroupNumberLabelId, 8, 16, 64, 16, "输入群号："},
    {ControlName::GroupNumberBox, ControlKind::OneLineEdit, kGroupNumberBoxId, 72, 11, 136, 24, ""},
}};

constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_DLGFRAME | WS_CLIPCHILDREN;
constexpr char kStartupFailedMessage[] = "加载启动窗口失败！";

struct KindStyle {
    const wchar_t* windowClass;
    DWORD style;
    DWORD exStyle;
};

KindStyle StyleOf(ControlKind kind) {
    constexpr DWORD child = WS_CHILD | WS_CLIPSIBLINGS;
    switch (kind) {
    case ControlKind::MultiLineEdit:
        return {L"EDIT", child | WS_TABSTOP | ES_LEFT | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
                WS_EX_CLIENTEDGE};
    case ControlKind::OneLineEdit:
        return {L"EDIT", child | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case ControlKind::PushButton:
        return {L"BUTTON", child | WS_TABSTOP | BS_PUSHBUTTON | BS_CENTER | BS_VCENTER | BS_MULTILINE, 0};
    case ControlKind::Label:
        break;
    }
    return {kLabelClassName, child | SS_LEFT, 0};
}

bool IsEdit(ControlKind kind) { return kind == ControlKind::MultiLineEdit || kind == ControlKind::OneLineEdit; }

// The group number box takes typed digits and the minus sign only; control
// characters (Backspace, the clipboard shortcuts) pass, and pasted text is not
// filtered since it does not arrive as typed characters. The box has no input
// method context, and a character an input method sends anyway (WM_IME_CHAR,
// which the box would insert without a WM_CHAR) passes the same rule.
bool IsTypedCharAllowed(WPARAM c) { return c < 32 || (c >= '0' && c <= '9') || c == '-'; }

constexpr UINT_PTR kDigitFilterId = 1;

bool KeyDown(int key) { return GetKeyState(key) < 0; }

// Every paste reaches WM_PASTE here: Ctrl+V and Shift+Insert are turned
// into one, as the context menu's paste already is. A paste of several lines
// gives the box the group number of its one line that holds one
// (OnGroupBoxPaste); `refData` is the window's GroupBoxPaste.
LRESULT CALLBACK DigitFilterProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR refData) {
    constexpr WPARAM kCtrlV = 0x16;
    switch (message) {
    case WM_CHAR:
        if (wParam == kCtrlV) {
            SendMessage(edit, WM_PASTE, 0, 0);
            return 0;
        }
        if (!IsTypedCharAllowed(wParam)) return 0;
        break;
    case WM_IME_CHAR:
        if (!IsTypedCharAllowed(wParam)) return 0;
        break;
    case WM_KEYDOWN:
        if (wParam == VK_INSERT && KeyDown(VK_SHIFT) && !KeyDown(VK_CONTROL)) {
            SendMessage(edit, WM_PASTE, 0, 0);
            return 0;
        }
        break;
    case WM_PASTE: {
        auto& last = *reinterpret_cast<GroupBoxPaste*>(refData);
        bool done = false;
        RunHandler(edit, [&] { done = OnGroupBoxPaste(edit, last); });
        if (done) return 0;
        const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
        RunHandler(edit, [&] { PastedIntoGroupBox(edit, last); });
        return result;
    }
    case WM_IME_STARTCOMPOSITION:
    case WM_IME_COMPOSITION:
    case WM_IME_ENDCOMPOSITION:
        return 0;  // no composition: its result string would be inserted unfiltered
    case WM_NCDESTROY:
        RemoveWindowSubclass(edit, DigitFilterProc, kDigitFilterId);
        break;
    default:
        break;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

// Whether the primary mouse button is held down right now.
bool PrimaryButtonDown() {
    const int primary = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    return GetAsyncKeyState(primary) < 0;
}

// The box's answer to a double-click is a drag selection: it takes the mouse
// capture and extends the selection until the button goes up. The handler's
// message box, shown before that, has already taken the button-up, so the box
// would wait for one that never comes and the user's next click would only end
// it. When the button is up and no button-up is queued for the box any more,
// the box gets the button-up it missed.
void EndStaleDrag(HWND box, LPARAM at) {
    if (GetCapture() != box || PrimaryButtonDown()) return;
    MSG queued;
    if (PeekMessage(&queued, box, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE)) return;
    SendMessage(box, WM_LBUTTONUP, 0, at);
}

constexpr UINT_PTR kOutputBoxSubclassId = 1;

// The output box copies itself on a double-click; then it makes its own
// response (it selects the word under the pointer), and last it lets go of
// the drag that the handler's message box left it in.
LRESULT CALLBACK OutputBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    switch (message) {
    case WM_LBUTTONDBLCLK: {
        RunHandler(box, [box] { OnOutputDoubleClick(box); });
        const LRESULT result = DefSubclassProc(box, message, wParam, lParam);
        EndStaleDrag(box, lParam);
        return result;
    }
    case WM_NCDESTROY:
        RemoveWindowSubclass(box, OutputBoxProc, kOutputBoxSubclassId);
        break;
    default:
        break;
    }
    return DefSubclassProc(box, message, wParam, lParam);
}

bool RegisterMainWindowClass(HINSTANCE instance, WNDPROC proc) {
    WNDCLASSEX windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    if (GetClassInfoEx(instance, kMainWindowClassName, &windowClass)) return true;
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));  // follows the theme
    windowClass.lpszClassName = kMainWindowClassName;
    return RegisterClassEx(&windowClass) != 0;
}

// The program's icon at the size the system asks for (`metric` is SM_CXICON
// or SM_CXSMICON) at `dpi`.
HICON LoadProgramIcon(HINSTANCE instance, int metric, UINT dpi) {
    const int width = SystemMetricForDpi(metric, dpi);
    const int height = SystemMetricForDpi(metric + 1, dpi);  // SM_CYICON, SM_CYSMICON
    return static_cast<HICON>(
        LoadImage(instance, MAKEINTRESOURCE(kProgramIconId), IMAGE_ICON, width, height, LR_DEFAULTCOLOR));
}

// The outer size of the window at `dpi`: at 96 DPI the design size itself; at
// another DPI the design's client area scaled, plus the frame at that DPI.
SIZE WindowSizeForDpi(UINT dpi) {
    if (dpi == kDesignDpi) return SIZE{kMainWindowWidth, kMainWindowHeight};
    const SIZE designFrame = FrameSizeForDpi(kWindowStyle, 0, kDesignDpi);
    const SIZE frame = FrameSizeForDpi(kWindowStyle, 0, dpi);
    return SIZE{ScaleForDpi(kMainWindowWidth - designFrame.cx, dpi) + frame.cx,
                ScaleForDpi(kMainWindowHeight - designFrame.cy, dpi) + frame.cy};
}

}  // namespace

std::unique_ptr<MainWindow> MainWindow::Create(HINSTANCE instance) {
    std::unique_ptr<MainWindow> self(new MainWindow());
    if (!RegisterMainWindowClass(instance, WindowProc)) return nullptr;
    if (!CreateWindowEx(0, kMainWindowClassName, kMainWindowTitle, kWindowStyle, 0, 0, kMainWindowWidth,
                        kMainWindowHeight, nullptr, nullptr, instance, self.get())) {
        return nullptr;
    }
    if (!self->CreateControls(instance)) return nullptr;
    // Created hidden: its DPI is known only now, so it is laid out before it is
    // shown, centred on the primary screen.
    self->dpi_ = DpiOfWindow(self->window_);
    const SIZE size = WindowSizeForDpi(self->dpi_);
    const int left = (GetSystemMetrics(SM_CXSCREEN) - size.cx) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - size.cy) / 2;
    self->LayOut(RECT{left, top, left + size.cx, top + size.cy});

    for (const HWND control : self->controls_) ShowWindow(control, SW_SHOWNOACTIVATE);
    self->quitOnDestroy_ = true;
    ShowWindow(self->window_, SW_SHOWNORMAL);
    return self;
}

bool MainWindow::CreateControls(HINSTANCE instance) {
    HWND above = HWND_TOP;
    for (const ControlLayout& layout : kControlLayout) {
        const KindStyle kind = StyleOf(layout.kind);
        const std::wstring text = WideFrom936(layout.text);
        const HWND control = CreateWindowEx(kind.exStyle, kind.windowClass, text.c_str(), kind.style, layout.left,
                                            layout.top, layout.width, layout.height, window_,
                                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(layout.id)), instance,
                                            nullptr);
        if (!control) return false;
        controls_[static_cast<std::size_t>(layout.name)] = control;
        if (layout.kind == ControlKind::Label && !MakeLabel(control)) return false;
        if (IsEdit(layout.kind)) {
            SendMessage(control, EM_LIMITTEXT, 0, 0);  // the platform maximum
            SendMessage(control, EM_SETSEL, 0, 0);
        }
        // Stacked in the stored order: each control right below the one before.
        SetWindowPos(control, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        above = control;
    }
    const HWND groupBox = Control(ControlName::GroupNumberBox);
    ImmAssociateContextEx(groupBox, nullptr, 0);
    return SetWindowSubclass(groupBox, DigitFilterProc, kDigitFilterId, reinterpret_cast<DWORD_PTR>(&groupBoxPaste_)) &&
           SetWindowSubclass(Control(ControlName::OutputBox), OutputBoxProc, kOutputBoxSubclassId, 0);
}

void MainWindow::LayOut(const RECT& place) {
    SetWindowPos(window_, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    PlaceControls();
    SetFontForDpi();
    SetIconsForDpi();
}

void MainWindow::PlaceControls() {
    for (const ControlLayout& layout : kControlLayout) {
        SetWindowPos(Control(layout.name), nullptr, ScaleForDpi(layout.left, dpi_), ScaleForDpi(layout.top, dpi_),
                     ScaleForDpi(layout.width, dpi_), ScaleForDpi(layout.height, dpi_),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // A label stacked above its box never hides the box's edge (标签3 and
    // 编辑框3 share a row).
    for (std::size_t i = 0; i + 1 < kControlLayout.size(); ++i) {
        if (kControlLayout[i].kind != ControlKind::Label) continue;
        LeaveBoxUncovered(Control(kControlLayout[i].name), Control(kControlLayout[i + 1].name));
    }
}

void MainWindow::SetFontForDpi() {
    // The default GUI font was made for the system's DPI: at that DPI the stock
    // object itself, at any other (a second monitor at another scale) its face
    // at its 96-DPI height scaled to the window's DPI.
    const auto stock = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    const UINT systemDpi = SystemDpi();
    UniqueFont scaled;
    if (dpi_ != systemDpi) {
        LOGFONT description = {};
        GetObject(stock, sizeof description, &description);
        const int designHeight = MulDiv(description.lfHeight, static_cast<int>(kDesignDpi),
                                        static_cast<int>(systemDpi));
        description.lfHeight = ScaleForDpi(designHeight, dpi_);
        description.lfWidth = 0;
        scaled.Reset(CreateFontIndirect(&description));
    }
    const HFONT font = scaled.IsValid() ? scaled.Get() : stock;
    SendMessage(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    for (const HWND control : controls_) SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    scaledFont_ = std::move(scaled);  // the font the controls had is freed only now
}

void MainWindow::SetIconsForDpi() {
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtr(window_, GWLP_HINSTANCE));
    UniqueIcon big(LoadProgramIcon(instance, SM_CXICON, dpi_));
    UniqueIcon small(LoadProgramIcon(instance, SM_CXSMICON, dpi_));
    SendMessage(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big.Get()));
    SendMessage(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.Get()));
    bigIcon_ = std::move(big);
    smallIcon_ = std::move(small);
}

MainWindow::~MainWindow() {
    if (window_) {
        quitOnDestroy_ = false;
        DestroyWindow(window_);
    }
}

void MainWindow::RestoreFocus() { SetFocus(lastFocus_ ? lastFocus_ : Control(ControlName::GroupNumberBox)); }

void MainWindow::MoveFocus(int step) {
    const HWND focus = GetFocus();
    const int count = static_cast<int>(kFocusOrder.size());
    int at = 0;
    for (int i = 0; i < count; ++i) {
        if (Control(kFocusOrder[static_cast<std::size_t>(i)]) == focus) at = i;
    }
    SetFocus(Control(kFocusOrder[static_cast<std::size_t>((at + step + count) % count)]));
}

bool MainWindow::IsEditBox(HWND control) const {
    return control && (control == Control(ControlName::GroupNumberBox) || control == Control(ControlName::PasteBox) ||
                       control == Control(ControlName::OutputBox));
}

bool MainWindow::PreTranslateMessage(MSG& message) {
    if (!window_ || (message.hwnd != window_ && !IsChild(window_, message.hwnd))) return false;
    if (message.message != WM_KEYDOWN) return false;

    const bool ctrl = KeyDown(VK_CONTROL), shift = KeyDown(VK_SHIFT), alt = KeyDown(VK_MENU);
    switch (message.wParam) {
    case VK_TAB:
        if (ctrl || alt) return false;
        MoveFocus(shift ? -1 : 1);
        return true;
    case VK_ESCAPE:
        if (ctrl || shift || alt) return false;
        SendMessage(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    case 'A':
        // Ctrl+A selects the box's whole text, so that the next paste
        // replaces it (the steps the user is given for page after page).
        // The system's multi-line edit control does not do it on every
        // version of Windows, so the window does it for all three boxes.
        if (!ctrl || shift || alt || !IsEditBox(message.hwnd)) return false;
        SendMessage(message.hwnd, EM_SETSEL, 0, -1);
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
        if (HIWORD(wParam) == BN_CLICKED && lParam) {
            // The control's whole id: WM_COMMAND carries its low 16 bits only.
            switch (static_cast<UINT>(GetDlgCtrlID(reinterpret_cast<HWND>(lParam)))) {
            case kOpenPageButtonId:
                RunHandler(window_, [&] { OnOpenPageClick(Control(ControlName::GroupNumberBox), &groupBoxPaste_); });
                break;
            case kExtractButtonId:
                RunHandler(window_, [&] {
                    OnExtractClick(Control(ControlName::PasteBox), Control(ControlName::OutputBox));
                });
                break;
            default:
                break;
            }
        }
        return 0;
    case WM_CTLCOLOREDIT: {
        // The boxes in the system's window colours: black on white on the
        // default theme, whatever a contrast theme gives.
        const HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
        // A theme or its colours changed: the controls hear of it (the common
        // controls keep colours of their own), and everything is drawn anew.
        if (message == WM_SYSCOLORCHANGE) {
            for (const HWND control : controls_) SendMessage(control, message, wParam, lParam);
        }
        RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        return DefWindowProc(window_, message, wParam, lParam);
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
    case WM_DPICHANGED: {
        // Moved to a monitor of another scale: the suggested place and size,
        // and the layout, font and icons for the new DPI.
        dpi_ = LOWORD(wParam);
        LayOut(*reinterpret_cast<const RECT*>(lParam));
        return 0;
    }
    case WM_SETFONT:
        font_ = reinterpret_cast<HFONT>(wParam);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(font_);
    case WM_DESTROY:
        if (quitOnDestroy_) PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProc(window_, message, wParam, lParam);
    }
}

LRESULT CALLBACK MainWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCT*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtr(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtr(window, GWLP_USERDATA));
    if (!self) return DefWindowProc(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtr(window, GWLP_USERDATA, 0);
        self->window_ = nullptr;
        self->controls_ = {};
        return DefWindowProc(window, message, wParam, lParam);
    }
    return self->HandleMessage(message, wParam, lParam);
}

int RunMessageLoop(MainWindow& window) {
    MSG message;
    for (;;) {
        const BOOL got = GetMessage(&message, nullptr, 0, 0);
        if (got == 0) return static_cast<int>(message.wParam);
        if (got == -1) return -1;
        if (!window.PreTranslateMessage(message)) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
    }
}

namespace {

// The current directory becomes the folder that holds the program file. A path
// without a backslash leaves it as it was; a failure is ignored.
void EnterProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileName(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return;
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t cut = path.find_last_of(L'\\');
    if (cut == std::wstring::npos) return;
    // "C:\Velmora.exe" lives in "C:\", not in "C:" (the drive's current folder).
    path.resize(cut == 2 && path[1] == L':' ? cut + 1 : cut);
    SetCurrentDirectory(path.c_str());
}

}  // namespace

int RunVelmora(HINSTANCE instance) {
    const ScopedOleInit ole;
    EnterProgramFolder();
    const std::unique_ptr<MainWindow> window = MainWindow::Create(instance);
    if (!window) {
        const std::wstring message = WideFrom936(kStartupFailedMessage);
        MessageBox(nullptr, message.c_str(), kMainWindowTitle, MB_ICONERROR);
        return -1;
    }
    return RunMessageLoop(*window);
}
