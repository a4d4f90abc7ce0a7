// The helpers through which the handlers reach the window's controls and tell
// the user things: reading a control's text, appending to an edit box and
// showing a message box.
#ifndef VELMORA_EXTRACT_CONTROLS_H
#define VELMORA_EXTRACT_CONTROLS_H

#include <windows.h>

#include "text/Text.h"

// The caption of every message box of the program.
inline constexpr char kMessageCaption[] = "信息：";

// MessageBoxA without owner, with the common caption; MB_TASKMODAL is added to
// `style` (0, or MB_ICONERROR), so the program's windows take no input while it
// is shown. Returns when the user has closed it.
void ShowMessageBox(TextRef text, UINT style);

// The control's current text as a new text; the null text for an empty control.
Text GetControlText(HWND control);

// Adds `text` at the end of an edit box whatever the caret or selection, scrolls
// to it, with undo off; the caret ends behind the added text. The caller keeps
// the text.
void AppendEditText(HWND editBox, const Text& text);

#endif
