#include "win/Controls.h"

#include <string>

#include "win/Wide.h"

int ShowMessageBox(HWND owner, TextRef text, UINT style) {
    const std::wstring message = WideFrom936(text);
    const std::wstring caption = WideFrom936(kMessageCaption);
    // An owned box disables its owner and, as it closes, enables it again
    // before it goes, so the activation returns there. A task-modal box
    // without owner disables the thread's windows until after it has gone,
    // and the activation passes to another program.
    const HWND window = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
    return MessageBox(window, message.c_str(), caption.c_str(), style | (window ? MB_APPLMODAL : MB_TASKMODAL));
}

namespace {

// The window's text as UTF-16, cut to what was actually copied.
std::wstring WindowTextOf(HWND window) {
    const int length = GetWindowTextLength(window);
    if (length <= 0) return std::wstring();
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    const int copied = GetWindowText(window, text.data(), length + 1);
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

}  // namespace

Text GetControlText(HWND control) { return TextFromWide(WindowTextOf(control)); }

std::wstring GetControlUtf16(HWND control) { return WindowTextOf(control); }

void AppendEditText(HWND editBox, const Text& text) {
    std::wstring added = WideFrom936(text);
    const std::wstring present = WindowTextOf(editBox);
    const bool endsWithLineBreak = present.size() >= 2 && present.compare(present.size() - 2, 2, L"\r\n") == 0;
    if (!present.empty() && !endsWithLineBreak) added.insert(0, L"\r\n");
    const auto end = static_cast<WPARAM>(present.size());
    SendMessage(editBox, EM_SETSEL, end, static_cast<LPARAM>(end));
    SendMessage(editBox, EM_SCROLLCARET, 0, 0);
    SendMessage(editBox, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(added.c_str()));
}
