// Copying the output box to the Windows clipboard as text: the code page 936
// bytes (CF_TEXT) and the same text in UTF-16 (CF_UNICODETEXT). A program that
// pastes CF_UNICODETEXT (as good as every one today) gets the same characters
// on every system; one that reads CF_TEXT alone gets the code page 936 bytes,
// which read the same only where its code page is 936 (the addresses
// themselves are ASCII, and read the same anywhere).
#ifndef VELMORA_APP_CLIPBOARDCOPY_H
#define VELMORA_APP_CLIPBOARDCOPY_H

#include <windows.h>

#include "text/Text.h"

inline constexpr char kCopiedMessage[] = "复制成功！";
inline constexpr char kNothingToCopyMessage[] = "没有可复制的内容！";
inline constexpr char kClipboardBusyMessage[] = "复制失败，剪贴板正被其他程序占用，请稍后再试！";
inline constexpr char kCopyFailedMessage[] = "复制失败！";

enum class CopyResult {
    Copied,
    // Another program held the clipboard open; its content is as it was.
    ClipboardBusy,
    // The blocks could not be made (the clipboard is as it was), or the
    // clipboard refused them after it was emptied (it is empty then).
    Failed,
};

// Puts the text on the clipboard as its only content, in two movable global
// blocks made before the clipboard is opened: CF_TEXT (the bytes and a zero
// byte) and CF_UNICODETEXT (the UTF-16 text and a zero unit), both or neither.
// Another program may hold the clipboard open for a moment, so opening is
// retried briefly.
CopyResult CopyTextToClipboard(TextRef text, HWND owner);

// Double-click in the output box: copies the box's whole text and tells the user
// how that went. A box that is empty, or holds nothing but blanks and line
// breaks, copies nothing: what the user has on the clipboard (often the page
// just copied in the browser) stays, and the user is told there is nothing to
// copy.
void OnOutputDoubleClick(HWND outputBox);

#endif
