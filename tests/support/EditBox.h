// A real, hidden system edit control for tests, destroyed with the object.
#ifndef VELMORA_TESTS_SUPPORT_EDITBOX_H
#define VELMORA_TESTS_SUPPORT_EDITBOX_H

#include <windows.h>

#include <string>

#include "tests/support/WindowText.h"

class EditBox {
public:
    // Without WS_VISIBLE the window stays hidden. A caller's style replaces the multiline
    // defaults; WS_POPUP is added either way.
    explicit EditBox(DWORD style = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN)
        : window_(CreateWindowEx(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_POPUP | style, 0, 0, 200, 150, nullptr,
                                 nullptr, nullptr, nullptr)) {
        // A limit of 0 means the control's maximum, so long typed or pasted text is not cut at the
        // default limit.
        SendMessage(window_, EM_LIMITTEXT, 0, 0);
    }
    ~EditBox() { DestroyWindow(window_); }
    EditBox(const EditBox&) = delete;
    EditBox& operator=(const EditBox&) = delete;

    HWND Get() const { return window_; }
    void SetText(const std::string& text) const { SetTextOf(window_, text); }
    std::string GetText() const { return TextOf(window_); }

private:
    HWND window_;
};

#endif
