// Copying the output box to the Windows clipboard as plain text (CF_TEXT).
#ifndef VELMORA_APP_CLIPBOARDCOPY_H
#define VELMORA_APP_CLIPBOARDCOPY_H

#include <windows.h>

#include "text/Text.h"

inline constexpr char kCopiedMessage[] = "复制成功！";
inline constexpr char kCopyFailedMessage[] = "复制失败，剪贴板正被其他程序占用，请稍后再试！";

// Puts the text, followed by a zero byte, on the clipboard as its only content,
// in one movable global block. Another program may hold the clipboard open for
// a moment, so opening is retried briefly. False when the copy did not happen;
// the clipboard then keeps its former content.
bool CopyTextToClipboard(TextRef text, HWND owner);

// Double-click in the output box: copies the box's whole text and tells the user
// whether that worked. The pointer position and modifier keys are not used.
void OnOutputDoubleClick(HWND outputBox, int x, int y, int modifiers);

#endif
