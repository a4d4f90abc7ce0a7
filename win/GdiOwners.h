// Scope owners for painting: BeginPaint/EndPaint and a DC's saved state.
// Each pairs its call with the one that undoes it on every way out of the
// scope; neither hands anything over, so they are neither moved nor copied.
#ifndef VELMORA_WIN_GDIOWNERS_H
#define VELMORA_WIN_GDIOWNERS_H

#include <windows.h>

class ScopedPaint {
public:
    explicit ScopedPaint(HWND window) : window_(window) { dc_ = BeginPaint(window_, &paint_); }
    ~ScopedPaint() { EndPaint(window_, &paint_); }
    ScopedPaint(const ScopedPaint&) = delete;
    ScopedPaint& operator=(const ScopedPaint&) = delete;
    HDC Dc() const { return dc_; }

private:
    HWND window_;
    PAINTSTRUCT paint_ = {};
    HDC dc_;
};

// Saves a DC's state (selected objects, colours, modes) and restores it at the end.
class ScopedDcState {
public:
    explicit ScopedDcState(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
    ~ScopedDcState() {
        if (saved_) RestoreDC(dc_, saved_);
    }
    ScopedDcState(const ScopedDcState&) = delete;
    ScopedDcState& operator=(const ScopedDcState&) = delete;

private:
    HDC dc_;
    int saved_;
};

#endif
