// The helpers through which the handlers reach the window's controls and tell
// the user things: reading a control's text, appending to an edit box, showing
// a message box.
// Texts are code page 936 here and cross to the controls as UTF-16.
#ifndef VELMORA_WIN_CONTROLS_H
#define VELMORA_WIN_CONTROLS_H

#include <windows.h>

#include <string>

#include "text/Text.h"

// The caption of every message box of the program.
inline constexpr char kMessageCaption[] = "信息：";

// A message box with the common caption; `style` is 0 or MB_ICONERROR for a
// message, or the buttons, icon and default button of a question
// (MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2).
// `owner` is a window of the program, or any of its controls: the box belongs
// to its top-level window, which takes no input while the box is shown and
// has the activation and focus back when it closes. Without an owner (no
// window yet) the box is task-modal. Returns when the user has closed it,
// with the button the user chose (IDOK, IDYES, IDNO), or 0 when no box could
// be shown.
int ShowMessageBox(HWND owner, TextRef text, UINT style);

// The control's current text as a new text; the empty text for an empty control.
Text GetControlText(HWND control);

// The control's current text exactly as the control holds it, in UTF-16,
// with every character code page 936 lacks.
std::wstring GetControlUtf16(HWND control);

// Adds `text` at the end of an edit box whatever the caret or selection, in one
// replacement with undo off, and scrolls to it; the caret ends behind the added
// text. When the box holds text that does not end with a line break, the added
// text starts on a new line, so it never continues what the user left there.
// The caller keeps the text.
void AppendEditText(HWND editBox, const Text& text);

#endif
