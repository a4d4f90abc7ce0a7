#include "app/Label.h"

#include <new>
#include <string>

#include "app/GdiOwners.h"

namespace {

// The label keeps its font in its window's extra bytes; none means the default GUI font.
HFONT FontOf(HWND label) {
    const auto font = reinterpret_cast<HFONT>(GetWindowLongPtr(label, 0));
    return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

LRESULT CALLBACK LabelProc(HWND label, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        const ScopedPaint paint(label);
        RECT area;
        GetClientRect(label, &area);
        PaintLabel(label, paint.Dc(), area);
        return 0;
    }
    case WM_PRINTCLIENT: {
        RECT area;
        GetClientRect(label, &area);
        PaintLabel(label, reinterpret_cast<HDC>(wParam), area);
        return 0;
    }
    case WM_SETFONT:
        SetWindowLongPtr(label, 0, static_cast<LONG_PTR>(wParam));
        if (LOWORD(lParam)) InvalidateRect(label, nullptr, FALSE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(FontOf(label));
    case WM_ERASEBKGND:
        return 1;  // WM_PAINT fills the whole area
    case WM_SETTEXT: {
        const LRESULT result = DefWindowProc(label, message, wParam, lParam);
        InvalidateRect(label, nullptr, FALSE);
        return result;
    }
    default:
        return DefWindowProc(label, message, wParam, lParam);
    }
}

}  // namespace

bool RegisterLabelClass(HINSTANCE instance) {
    WNDCLASSEX labelClass = {};
    labelClass.cbSize = sizeof labelClass;
    if (GetClassInfoEx(instance, kLabelClassName, &labelClass)) return true;
    labelClass.lpfnWndProc = LabelProc;
    labelClass.cbWndExtra = sizeof(HFONT);
    labelClass.hInstance = instance;
    labelClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    labelClass.lpszClassName = kLabelClassName;
    return RegisterClassEx(&labelClass) != 0;
}

void PaintLabel(HWND label, HDC dc, const RECT& area) noexcept {
    FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
    std::wstring text;
    int length = 0;
    try {
        text.assign(static_cast<std::size_t>(GetWindowTextLength(label)) + 1, L'\0');
        length = GetWindowText(label, text.data(), static_cast<int>(text.size()));
    } catch (const std::bad_alloc&) {
        return;  // the button face alone
    }
    const ScopedDcState state(dc);
    SelectObject(dc, FontOf(label));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    RECT box = area;
    DrawText(dc, text.c_str(), length, &box, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
}
