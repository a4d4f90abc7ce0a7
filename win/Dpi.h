// Display scaling. The program is per-monitor DPI aware (its manifest says so):
// it lays itself out for the DPI of the monitor it is on, from its 96-DPI design.
#ifndef VELMORA_WIN_DPI_H
#define VELMORA_WIN_DPI_H

#include <windows.h>

inline constexpr UINT kDesignDpi = 96;

// A 96-DPI length at `dpi`.
inline int ScaleForDpi(int length, UINT dpi) { return MulDiv(length, static_cast<int>(dpi), kDesignDpi); }

// The DPI the window is shown at: its monitor's where the system tells it,
// else the system's.
UINT DpiOfWindow(HWND window);

// The system's DPI (what the stock objects and the system metrics were made for).
UINT SystemDpi();

// The width and height the frame of a window of these styles adds to its client
// area at `dpi`.
SIZE FrameSizeForDpi(DWORD style, DWORD exStyle, UINT dpi);

// A system metric (SM_CXICON, ...) at `dpi`.
int SystemMetricForDpi(int index, UINT dpi);

#endif
