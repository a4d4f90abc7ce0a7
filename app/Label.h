// The window's labels: windows of the system's static class that paint their
// own text. The button-face colour behind the text in the button-text colour
// (the system's, so a contrast theme reaches them), in the label's font (the
// default GUI font unless WM_SETFONT gives another), one line, left-aligned,
// vertically centred, cut off at the edge. They never take the focus and
// raise no events.
//
// Being the system's static text, a label names for accessibility the edit box
// that follows it in the stacking order (screen readers read the box by it),
// and it tells accessibility that it is static text.
//
//   HWND label = CreateWindowEx(0, kLabelClassName, text, WS_CHILD, ...);
//   if (!MakeLabel(label)) ...;
//   LeaveBoxUncovered(label, box);  // after every move of either
#ifndef VELMORA_APP_LABEL_H
#define VELMORA_APP_LABEL_H

#include <windows.h>

// The window class of a label: the system's static class.
inline constexpr wchar_t kLabelClassName[] = L"Static";

// Makes a window of the static class paint and answer as a label, until it is
// destroyed. False when that could not be set up.
bool MakeLabel(HWND label);

// Where a label and the box it names overlap, the box is seen: the label's
// window region leaves that part out (the label itself keeps its place and size).
void LeaveBoxUncovered(HWND label, HWND box);

// Draws a label's text into `dc` over `area` (for WM_PAINT and WM_PRINTCLIENT).
// Never throws: a text it cannot hold is not drawn.
void PaintLabel(HWND label, HDC dc, const RECT& area) noexcept;

#endif
