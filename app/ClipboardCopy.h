// Copying the output box to the Windows clipboard as text: the box's own
// UTF-16 text (CF_UNICODETEXT), every character as the box shows it, and its
// code page 936 bytes (CF_TEXT). A program that pastes CF_UNICODETEXT (as good
// as every one today) gets exactly what the box shows on every system; one
// that reads CF_TEXT alone gets the code page 936 bytes, where a character the
// code page lacks can only be "?" (the addresses themselves are ASCII, and
// read the same anywhere).
#ifndef VELMORA_APP_CLIPBOARDCOPY_H
#define VELMORA_APP_CLIPBOARDCOPY_H

#include <windows.h>

#include <string_view>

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
// blocks made before the clipboard is opened: CF_UNICODETEXT (the UTF-16 text
// unchanged and a zero unit) and CF_TEXT (its code page 936 form and a zero
// byte), both or neither. The text ends at its first U+0000, if any. Another
// program may hold the clipboard open for a moment, so opening is retried
// briefly.
CopyResult CopyTextToClipboard(std::wstring_view text, HWND owner);

// Double-click in the output box: copies the box's whole text and tells the user
// how that went. A box that is empty, or holds nothing but blanks and line
// breaks, copies nothing: what the user has on the clipboard (often the page
// just copied in the browser) stays, and the user is told there is nothing to
// copy.
void OnOutputDoubleClick(HWND outputBox);

#endif
