// The helpers through which the handlers reach the window's controls and tell
// the user things: reading a control's text, appending to an edit box, showing
// a message box, and the guard that keeps a failed handler inside its event.
// Texts are code page 936 here and cross to the controls as UTF-16.
#ifndef VELMORA_WIN_CONTROLS_H
#define VELMORA_WIN_CONTROLS_H

#include <windows.h>

#include "text/Text.h"
#include "win/OutOfMemory.h"

// The caption of every message box of the program.
inline constexpr char kMessageCaption[] = "信息：";
// Shown when a handler could not finish; it changed nothing.
inline constexpr char kOutOfMemoryMessage[] = "内存不足，未做任何更改！";
inline constexpr char kHandlerFailedMessage[] = "操作失败，未做任何更改！";

// A message box with the common caption; `style` is 0 or MB_ICONERROR.
// `owner` is a window of the program, or any of its controls: the box belongs
// to its top-level window, which takes no input while the box is shown and
// has the activation and focus back when it closes. Without an owner (no
// window yet) the box is task-modal. Returns when the user has closed it.
void ShowMessageBox(HWND owner, TextRef text, UINT style);

// The control's current text as a new text; the empty text for an empty control.
Text GetControlText(HWND control);

// Adds `text` at the end of an edit box whatever the caret or selection, in one
// replacement with undo off, and scrolls to it; the caret ends behind the added
// text. When the box holds text that does not end with a line break, the added
// text starts on a new line, so it never continues what the user left there.
// The caller keeps the text.
void AppendEditText(HWND editBox, const Text& text);

// Runs an event handler so that no exception leaves it for the window
// procedure or the message loop: running out of memory, or any other failure,
// is told in an error box. The handlers change their boxes only as their last
// step, so a handler that fails has changed nothing.
// The error box belongs to `owner`, as ShowMessageBox has it.
template <class Handler>
void RunHandler(HWND owner, Handler&& handler) noexcept {
    const char* message = nullptr;
    try {
        handler();
        return;
    } catch (...) {
        message = CaughtOutOfMemory() ? kOutOfMemoryMessage : kHandlerFailedMessage;
    }
    try {
        ShowMessageBox(owner, message, MB_ICONERROR);
    } catch (...) {
        // Not even the box could be made: the event ends silently.
    }
}

#endif
