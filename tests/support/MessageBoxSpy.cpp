#include "tests/support/MessageBoxSpy.h"

#include "tests/support/WindowText.h"

namespace {

thread_local MessageBoxSpy* activeSpy = nullptr;
thread_local bool reading = false;

// The identifier of the box's default button, the one Enter presses.
int DefaultButtonOf(HWND box) {
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (ClassOf(child) == "Button" && (GetWindowLong(child, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            return GetDlgCtrlID(child);
    }
    return IDOK;
}

}  // namespace

// Spies nest: the innermost one sees the boxes while it lives, then the one
// around it again. One hook serves them all.
MessageBoxSpy::MessageBoxSpy() : outer_(activeSpy) {
    probe_ = CreateWindowEx(0, L"STATIC", L"probe", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    activeSpy = this;
    if (!outer_) hook_ = SetWindowsHookEx(WH_CALLWNDPROCRET, OnCallWndProcRet, nullptr, GetCurrentThreadId());
}

MessageBoxSpy::~MessageBoxSpy() {
    if (hook_) UnhookWindowsHookEx(hook_);
    activeSpy = outer_;
    DestroyWindow(probe_);
}

// Acts after the box's WM_INITDIALOG: before it, the text and icon are not set.
LRESULT CALLBACK MessageBoxSpy::OnCallWndProcRet(int code, WPARAM wParam, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && activeSpy && call->message == WM_INITDIALOG && ClassOf(call->hwnd) == "#32770") {
        reading = true;
        activeSpy->Read(call->hwnd);
        reading = false;
        // Closed from a timer, which the box's loop sees only once the input
        // queued before it (say, the button-up of a double-click) is handled:
        // a user takes longer than that to press OK.
        SetTimer(call->hwnd, kCloseTimer, 10, Close);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

bool MessageBoxSpy::Reading() { return reading; }

void CALLBACK MessageBoxSpy::Close(HWND box, UINT, UINT_PTR timer, DWORD) {
    KillTimer(box, timer);
    const HWND ok = GetDlgItem(box, IDOK);
    switch (activeSpy ? activeSpy->closeBy_ : CloseBy::Command) {
    case CloseBy::Command: {
        const int chosen = activeSpy ? activeSpy->answer_ : 0;
        const int answer = chosen && GetDlgItem(box, chosen) ? chosen : DefaultButtonOf(box);
        PostMessage(box, WM_COMMAND, static_cast<WPARAM>(answer), 0);
        break;
    }
    case CloseBy::EnterKey: {
        // To the control with the focus, as the keyboard sends it; the box's
        // own loop makes the key its OK.
        const HWND focus = GetFocus();
        const HWND target = focus && IsChild(box, focus) ? focus : ok;
        const UINT scan = MapVirtualKey(VK_RETURN, MAPVK_VK_TO_VSC);
        PostMessage(target, WM_KEYDOWN, VK_RETURN, static_cast<LPARAM>(1 | (scan << 16)));
        PostMessage(target, WM_KEYUP, VK_RETURN, static_cast<LPARAM>(1 | (scan << 16) | (1u << 30) | (1u << 31)));
        break;
    }
    case CloseBy::OkButton: {
        RECT r;
        GetClientRect(ok, &r);
        const LPARAM middle = MAKELPARAM(r.right / 2, r.bottom / 2);
        PostMessage(ok, WM_LBUTTONDOWN, MK_LBUTTON, middle);
        PostMessage(ok, WM_LBUTTONUP, 0, middle);
        break;
    }
    }
}

void MessageBoxSpy::Read(HWND box) {
    SeenBox seen;
    seen.caption = TextOf(box);
    seen.owner = GetWindow(box, GW_OWNER);
    seen.ownerDisabled = seen.owner != nullptr && !IsWindowEnabled(seen.owner);
    seen.probeDisabled = !IsWindowEnabled(probe_);
    const HICON stop = LoadIcon(nullptr, IDI_HAND);
    const HICON warning = LoadIcon(nullptr, IDI_WARNING);
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const std::string kind = ClassOf(child);
        const LONG style = GetWindowLong(child, GWL_STYLE);
        if (kind == "Button") {
            if (style & WS_VISIBLE) {  // the box itself is not shown yet
                seen.buttons.push_back(TextOf(child));
                seen.buttonIds.push_back(GetDlgCtrlID(child));
            }
        } else if (kind == "Static" && (style & SS_TYPEMASK) == SS_ICON) {
            const auto icon = reinterpret_cast<HICON>(SendMessage(child, STM_GETICON, 0, 0));
            seen.anyIcon = seen.anyIcon || icon != nullptr;
            seen.stopIcon = seen.stopIcon || (icon != nullptr && icon == stop);
            seen.warningIcon = seen.warningIcon || (icon != nullptr && icon == warning);
        }
    }
    const HWND text = GetDlgItem(box, 0xFFFF);
    seen.text = text ? TextOf(text) : std::string();
    seen.defaultButtonId = DefaultButtonOf(box);
    seen_.push_back(seen);
}

bool IsPlainOkBox(const SeenBox& box) {
    return box.buttonIds.size() == 1 && box.buttonIds[0] == IDOK && !box.buttons[0].empty();
}

bool IsModalFor(const SeenBox& box, HWND window) { return box.owner == window && box.ownerDisabled; }

bool IsYesNoQuestion(const SeenBox& box) {
    return box.buttonIds == std::vector<int>{IDYES, IDNO} && box.defaultButtonId == IDNO && box.warningIcon;
}
