// The Windows clipboard: open for one scope, and its text read.
#ifndef VELMORA_WIN_CLIPBOARD_H
#define VELMORA_WIN_CLIPBOARD_H

#include <windows.h>

#include <optional>
#include <string>

// The clipboard, open for one scope. Another program often holds it for a few
// milliseconds, so opening is tried for about half a second.
class OpenedClipboard {
public:
    explicit OpenedClipboard(HWND owner);
    ~OpenedClipboard();
    // Move-less and copy-less: exactly one CloseClipboard per opening.
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    bool IsOpen() const { return open_; }

private:
    bool open_ = false;
};

// The clipboard's text as UTF-16 (CF_UNICODETEXT, up to its first zero
// unit); nothing when it holds no text or cannot be opened.
std::optional<std::wstring> ClipboardUtf16(HWND owner);

#endif
