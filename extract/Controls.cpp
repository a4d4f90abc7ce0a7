#include "extract/Controls.h"

#include <string>

void ShowMessageBox(TextRef text, UINT style) {
    const Text message(text.View());
    MessageBoxA(nullptr, message.CStr(), kMessageCaption, style | MB_TASKMODAL);
}

Text GetControlText(HWND control) {
    // The length may be an overestimate (a text of mixed character widths), so
    // the buffer is cut to what was actually copied.
    const int length = GetWindowTextLengthA(control);
    if (length <= 0) return Text();
    std::string bytes(static_cast<std::size_t>(length), '\0');
    const int copied = GetWindowTextA(control, bytes.data(), length + 1);
    bytes.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return Text::Adopt(std::move(bytes));
}

void AppendEditText(HWND editBox, const Text& text) {
    // The byte length is never below the position of the end, so the selection
    // lands at the end whether the box counts in bytes or in characters.
    const int end = GetWindowTextLengthA(editBox);
    SendMessageA(editBox, EM_SETSEL, static_cast<WPARAM>(end), static_cast<LPARAM>(end));
    SendMessageA(editBox, EM_SCROLLCARET, 0, 0);
    SendMessageA(editBox, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.CStr()));
}
