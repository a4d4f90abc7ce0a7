#include "app/Label.h"

#include <new>
#include <string>

#include "app/GdiOwners.h"

namespace {

// The label keeps its font in its window's extra bytes; none means the default GUI font.
HFONT FontOf(HWND label) {
    const auto font = reinterpret_cast<HFONT>(GetWindowLongPtrW(label, 0));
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
        SetWindowLongPtrW(label, 0, static_cast<LONG_PTR>(wParam));
        if (LOWORD(lParam)) InvalidateRect(label, nullptr, FALSE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(FontOf(label));
    case WM_ERASEBKGND:
        return 1;  // WM_PAINT fills the whole area
    case WM_SETTEXT: {
        const LRESULT result = DefWindowProcW(label, message, wParam, lParam);
        InvalidateRect(label, nullptr, FALSE);
        return result;
    }
    default:
        return DefWindowProcW(label, message, wParam, lParam);
    }
}

}  // namespace

bool RegisterLabelClass(HINSTANCE instance) {
    WNDCLASSEXW labelClass = {};
    labelClass.cbSize = sizeof labelClass;
    if (GetClassInfoExW(instance, kLabelClassName, &labelClass)) return true;
    labelClass.lpfnWndProc = LabelProc;
    labelClass.cbWndExtra = sizeof(HFONT);
    labelClass.hInstance = instance;
    labelClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    labelClass.lpszClassName = kLabelClassName;
    return RegisterClassExW(&labelClass) != 0;
}

void PaintLabel(HWND label, HDC dc, const RECT& area) noexcept {
    FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
    std::wstring text;
    int length = 0;
    try {
        text.assign(static_cast<std::size_t>(GetWindowTextLengthW(label)) + 1, L'\0');
        length = GetWindowTextW(label, text.data(), static_cast<int>(text.size()));
    } catch (const std::bad_alloc&) {
        return;  // the button face alone
    }
    const ScopedDcState state(dc);
    SelectObject(dc, FontOf(label));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    RECT box = area;
    DrawTextW(dc, text.c_str(), length, &box, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
}
