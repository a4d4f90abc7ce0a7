// A label that paints its own text: the button-face colour behind black text in
// its font (the default GUI font unless WM_SETFONT gives another), one line, left-aligned, vertically centred, cut off at
// its edge. It never takes the focus and raises no events.
#ifndef VELMORA_APP_LABEL_H
#define VELMORA_APP_LABEL_H

#include <windows.h>

// Registers the label's window class once per process; false if that failed.
bool RegisterLabelClass(HINSTANCE instance);

// The label's window class name, for CreateWindowEx.
inline constexpr wchar_t kLabelClassName[] = L"VelmoraLabel";

// Draws a label's text into `dc` over `area` (used for WM_PAINT and WM_PRINTCLIENT).
// Never throws: a text it cannot hold is not drawn.
void PaintLabel(HWND label, HDC dc, const RECT& area) noexcept;

#endif
