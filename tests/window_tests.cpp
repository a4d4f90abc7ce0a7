// The real main window: layout, focus, keys and events, driven through the
// program's own message loop.
#include "app/MainWindow.h"

#include <commctrl.h>
#include <imm.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/AccessibleObjects.h"
#include "tests/support/MessageBoxSpy.h"
#include "tests/support/WindowTesting.h"
#include "win/ComOwners.h"

namespace {

// The DPI this run's display has: the project's 96-DPI prefix, or one scaled
// with LogPixels (VELMORA_EXPECTED_DPI names it, so a scaled run proves it is one).
int DisplayDpi() {
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

int ScaledTo(int length, int dpi) { return MulDiv(length, dpi, 96); }
int Scaled(int length) { return ScaledTo(length, DisplayDpi()); }

// The frame a window of the main window's styles has at `dpi`, from the system.
SIZE FrameAt(int dpi) {
    using Adjust = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    const auto adjust = reinterpret_cast<Adjust>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandle(L"user32.dll"), "AdjustWindowRectExForDpi")));
    RECT frame = {0, 0, 0, 0};
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_DLGFRAME | WS_CLIPCHILDREN;
    if (!adjust || !adjust(&frame, style, FALSE, 0, static_cast<UINT>(dpi))) {
        AdjustWindowRectEx(&frame, style, FALSE, 0);
    }
    return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

// The system colours of a contrast theme (High Contrast Black), which the
// contrast run's prefix sets before Wine starts.
struct ColourScheme {
    COLORREF buttonFace, buttonText, window, windowText;
};
constexpr ColourScheme kContrastBlack = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 255)};

TEST(Display, RunsAtTheExpectedDpiCodePageAndColours) {
    wchar_t dpi[16] = {}, codePage[16] = {}, colours[16] = {};
    if (GetEnvironmentVariable(L"VELMORA_EXPECTED_DPI", dpi, 16)) {
        EXPECT_EQ(DisplayDpi(), _wtoi(dpi));
    }
    if (GetEnvironmentVariable(L"VELMORA_EXPECTED_ACP", codePage, 16)) {
        EXPECT_EQ(GetACP(), static_cast<UINT>(_wtoi(codePage)));
    }
    GetEnvironmentVariable(L"VELMORA_EXPECTED_COLOURS", colours, 16);
    if (lstrcmp(colours, L"contrast") == 0) {
        EXPECT_EQ(GetSysColor(COLOR_BTNFACE), kContrastBlack.buttonFace);
        EXPECT_EQ(GetSysColor(COLOR_BTNTEXT), kContrastBlack.buttonText);
        EXPECT_EQ(GetSysColor(COLOR_WINDOW), kContrastBlack.window);
        EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), kContrastBlack.windowText);
    } else if (lstrcmp(colours, L"default") == 0) {
        // The default theme: the labels' text and the boxes are black and white.
        EXPECT_EQ(GetSysColor(COLOR_BTNTEXT), RGB(0, 0, 0));
        EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
        EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(0, 0, 0));
    }
}

TEST_F(MainWindowTest, WindowFrameAndPlace) {
    const HWND w = window->Handle();
    RECT outer, client;
    GetWindowRect(w, &outer);
    GetClientRect(w, &client);
    const int width = outer.right - outer.left, height = outer.bottom - outer.top;
    if (DisplayDpi() == 96) {
        EXPECT_EQ(width, 375);
        EXPECT_EQ(height, 220);
    } else {
        // The 96-DPI window's client area, scaled; the frame is the system's at this DPI.
        const SIZE frame96 = FrameAt(96);
        EXPECT_EQ(client.right, Scaled(375 - frame96.cx));
        EXPECT_EQ(client.bottom, Scaled(220 - frame96.cy));
        const SIZE frame = FrameAt(DisplayDpi());
        EXPECT_EQ(width, client.right + frame.cx);
        EXPECT_EQ(height, client.bottom + frame.cy);
    }
    EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
    EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
    EXPECT_EQ(WideTextOf(w), L"Velmora");
    const LONG style = GetWindowLong(w, GWL_STYLE);
    const LONG wanted = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_DLGFRAME | WS_CLIPCHILDREN;
    EXPECT_EQ(style & wanted, wanted);
    EXPECT_EQ(static_cast<DWORD>(style) & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_POPUP | WS_CHILD), 0u);
    EXPECT_EQ(GetWindowLong(w, GWL_EXSTYLE) & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW), 0);
    EXPECT_EQ(GetWindow(w, GW_OWNER), nullptr);
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_EQ(GetActiveWindow(), w);
    // The program's icon at the sizes the system asks for.
    struct IconCase { WPARAM which; int width, height; };
    const IconCase icons[] = {{ICON_BIG, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)},
                              {ICON_SMALL, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)}};
    for (const IconCase& c : icons) {
        const auto icon = reinterpret_cast<HICON>(SendMessage(w, WM_GETICON, c.which, 0));
        ASSERT_NE(icon, nullptr);
        ICONINFO info = {};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bitmap = {};
        GetObject(info.hbmColor, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, c.width);
        EXPECT_EQ(bitmap.bmHeight, c.height);
        EXPECT_EQ(bitmap.bmBitsPixel, 32);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
    const HMENU system = GetSystemMenu(w, FALSE);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(GetMenuState(system, SC_MOVE, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED), 0u) << "it can be moved";
}

// The labels' texts.
constexpr wchar_t kGroupLabel[] = L"\u8F93\u5165\u7FA4\u53F7\uFF1A";
constexpr wchar_t kPasteLabel[] = L"\u628A\u590D\u5236\u7684\u6587\u672C\u7C98\u8D34\u5230\u8FD9\u91CC\uFF1A";
constexpr wchar_t kOutputLabel[] = L"QQ\u90AE\u7BB1\u8F93\u51FA(\u53CC\u51FB\u590D\u5236)\uFF1A";

// The window's controls as the design gives them at 96 DPI, in stacking order:
// each label right before the box it names.
struct DesignedControl {
    ControlName name;
    uint32_t id;
    int left, top, width, height;
    const wchar_t* text;
};
const DesignedControl kDesign[] = {
    {ControlName::OutputLabel, 369171281u, 224, 5, 136, 24, kOutputLabel},
    {ControlName::OutputBox, 369171282u, 222, 28, 136, 152, L""},
    {ControlName::ExtractButton, 369171280u, 9, 153, 200, 24, L"2.\u4E00\u952E\u53D6\u51FA\u7FA4\u6210\u5458\u90AE\u7BB1"},
    {ControlName::PasteLabel, 369171278u, 8, 80, 152, 16, kPasteLabel},
    {ControlName::PasteBox, 369171279u, 8, 104, 200, 40, L""},
    {ControlName::OpenPageButton, 369171277u, 10, 48, 200, 24, L"1.\u6253\u5F00\u767B\u5F55\u540E\u590D\u5236\u9875\u9762\u6587\u672C"},
    {ControlName::GroupNumberLabel, 369171275u, 8, 16, 64, 16, kGroupLabel},
    {ControlName::GroupNumberBox, 369171276u, 72, 11, 136, 24, L""},
};

// The control's font for a window at `dpi`: the default GUI font, which is
// made for the display's DPI, so the stock object itself at that DPI, and
// elsewhere its face at its height scaled from the display's DPI to `dpi`.
void ExpectDesignFont(HWND control, int dpi) {
    const auto font = reinterpret_cast<HFONT>(SendMessage(control, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    const HGDIOBJ stock = GetStockObject(DEFAULT_GUI_FONT);
    if (dpi == DisplayDpi()) {
        EXPECT_EQ(font, stock);
        return;
    }
    LOGFONT used = {}, reference = {};
    GetObject(font, sizeof used, &used);
    GetObject(stock, sizeof reference, &reference);
    EXPECT_STREQ(used.lfFaceName, reference.lfFaceName);
    EXPECT_EQ(used.lfHeight, MulDiv(reference.lfHeight, dpi, DisplayDpi()));
}
void ExpectDesignFont(HWND control) { ExpectDesignFont(control, DisplayDpi()); }

TEST_F(MainWindowTest, ControlsAsDesignedAtTheDisplaysDpi) {
    for (const DesignedControl& d : kDesign) {
        const HWND control = Get(d.name);
        SCOPED_TRACE(d.id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(static_cast<uint32_t>(GetWindowLongPtr(control, GWLP_ID)), d.id);
        RECT box;
        GetWindowRect(control, &box);
        MapWindowPoints(nullptr, window->Handle(), reinterpret_cast<POINT*>(&box), 2);
        EXPECT_EQ(box.left, Scaled(d.left));
        EXPECT_EQ(box.top, Scaled(d.top));
        EXPECT_EQ(box.right - box.left, Scaled(d.width));
        EXPECT_EQ(box.bottom - box.top, Scaled(d.height));
        EXPECT_EQ(WideTextOf(control), d.text);
        EXPECT_TRUE(IsWindowVisible(control));
        EXPECT_TRUE(IsWindowEnabled(control));
        ExpectDesignFont(control);
    }
    ExpectDesignFont(window->Handle());
}

// Every label's and button's text fits its control in the control's own font
// (the window laid out for `dpi`): no label is cut off, no button caption wraps.
void ExpectEveryCaptionFits(const MainWindow& window, int dpi) {
    for (const DesignedControl& d : kDesign) {
        if (d.text[0] == L'\0') continue;
        const HWND control = window.Control(d.name);
        SCOPED_TRACE(d.id);
        RECT area;
        GetClientRect(control, &area);
        const HDC dc = GetDC(control);
        const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(control, WM_GETFONT, 0, 0)));
        SIZE extent = {};
        GetTextExtentPoint32(dc, d.text, static_cast<int>(wcslen(d.text)), &extent);
        SelectObject(dc, previous);
        ReleaseDC(control, dc);
        // A button draws its caption inside its raised edge and focus margin.
        const int margin =
            d.name == ControlName::OpenPageButton || d.name == ControlName::ExtractButton ? 2 * ScaledTo(4, dpi) : 0;
        EXPECT_LE(extent.cx + margin, area.right) << "the text is wider than its control";
        EXPECT_LE(extent.cy, area.bottom) << "the text is taller than its control";
    }
}

TEST_F(MainWindowTest, EveryCaptionFitsItsControl) { ExpectEveryCaptionFits(*window, DisplayDpi()); }

// Moved to a monitor at another scale (a laptop at 150 % and a monitor at
// 100 %, say), the window takes the suggested place, lays its controls out for
// that monitor's DPI and uses the font made for it; moved back, it is as it
// was. The system's DPI stays the display's throughout.
TEST_F(MainWindowTest, AnotherMonitorsScaleGivesThatScalesLayoutAndFont) {
    const int own = DisplayDpi();
    const int other = own == 96 ? 144 : 96;
    for (const int dpi : {other, own}) {
        SCOPED_TRACE(dpi);
        RECT place;
        GetWindowRect(window->Handle(), &place);
        const SIZE frame = FrameAt(dpi), frame96 = FrameAt(96);
        place.right = place.left + ScaledTo(375 - frame96.cx, dpi) + frame.cx;
        place.bottom = place.top + ScaledTo(220 - frame96.cy, dpi) + frame.cy;
        SendMessage(window->Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&place));
        RunQueuedMessages(*window);
        RECT now;
        GetWindowRect(window->Handle(), &now);
        EXPECT_TRUE(EqualRect(&now, &place)) << "the suggested place";
        for (const DesignedControl& d : kDesign) {
            SCOPED_TRACE(d.id);
            RECT box;
            GetWindowRect(Get(d.name), &box);
            MapWindowPoints(nullptr, window->Handle(), reinterpret_cast<POINT*>(&box), 2);
            EXPECT_EQ(box.left, ScaledTo(d.left, dpi));
            EXPECT_EQ(box.top, ScaledTo(d.top, dpi));
            EXPECT_EQ(box.right - box.left, ScaledTo(d.width, dpi));
            EXPECT_EQ(box.bottom - box.top, ScaledTo(d.height, dpi));
            ExpectDesignFont(Get(d.name), dpi);
        }
        ExpectEveryCaptionFits(*window, dpi);
    }
}

TEST_F(MainWindowTest, ControlKindsAndStyles) {
    struct Case {
        ControlName name; const char* windowClass; LONG styleOn; LONG styleOff; LONG exStyleOn;
    };
    const LONG common = WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP;
    const LONG multi = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    const LONG editOff = ES_READONLY | ES_PASSWORD | ES_UPPERCASE | ES_LOWERCASE | ES_NOHIDESEL | ES_CENTER |
                         ES_RIGHT | WS_HSCROLL | WS_VSCROLL;
    const Case cases[] = {
        {ControlName::GroupNumberBox, "Edit", common | ES_AUTOHSCROLL, editOff | ES_MULTILINE | ES_NUMBER,
         WS_EX_CLIENTEDGE},
        {ControlName::PasteBox, "Edit", common | multi, editOff, WS_EX_CLIENTEDGE},
        {ControlName::OutputBox, "Edit", common | multi, editOff, WS_EX_CLIENTEDGE},
        {ControlName::OpenPageButton, "Button", common | BS_CENTER | BS_VCENTER | BS_MULTILINE, BS_DEFPUSHBUTTON, 0},
        {ControlName::ExtractButton, "Button", common | BS_CENTER | BS_VCENTER | BS_MULTILINE, BS_DEFPUSHBUTTON, 0},
        {ControlName::GroupNumberLabel, "Static", WS_CHILD, WS_TABSTOP | WS_BORDER | SS_NOTIFY, 0},
        {ControlName::PasteLabel, "Static", WS_CHILD, WS_TABSTOP | WS_BORDER | SS_NOTIFY, 0},
        {ControlName::OutputLabel, "Static", WS_CHILD, WS_TABSTOP | WS_BORDER | SS_NOTIFY, 0},
    };
    for (const Case& c : cases) {
        const HWND control = Get(c.name);
        SCOPED_TRACE(c.windowClass);
        EXPECT_STRCASEEQ(ClassOf(control).c_str(), c.windowClass);
        const LONG style = GetWindowLong(control, GWL_STYLE);
        EXPECT_EQ(style & c.styleOn, c.styleOn);
        EXPECT_EQ(style & c.styleOff, 0);
        EXPECT_EQ(GetWindowLong(control, GWL_EXSTYLE) & c.exStyleOn, c.exStyleOn);
        if (std::string(c.windowClass) == "Edit") {
            EXPECT_GT(static_cast<DWORD>(SendMessage(control, EM_GETLIMITTEXT, 0, 0)), 0x7FFF0000u) << "no limit of its own";
        }
    }
}

// What a window draws into a bitmap of `size`, pixel by pixel, row by row.
std::vector<COLORREF> Drawn(SIZE size, const std::function<void(HDC)>& draw) {
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, size.cx, size.cy);
    const HGDIOBJ previous = SelectObject(dc, bitmap);
    draw(dc);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) pixels.push_back(GetPixel(dc, x, y));
    }
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// How far apart two colours are.
int Distance(COLORREF a, COLORREF b) {
    return abs(GetRValue(a) - GetRValue(b)) + abs(GetGValue(a) - GetGValue(b)) + abs(GetBValue(a) - GetBValue(b));
}

// The labels in the system's colours: the text in the button-text colour on
// the button face (black on the default theme, whatever a contrast theme
// gives), one line, left-aligned, vertically centred.
TEST_F(MainWindowTest, LabelsPaintButtonTextCentredOnButtonFace) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE), ink = GetSysColor(COLOR_BTNTEXT);
    for (const DesignedControl& d : kDesign) {
        if (d.name != ControlName::GroupNumberLabel && d.name != ControlName::PasteLabel &&
            d.name != ControlName::OutputLabel) {
            continue;
        }
        SCOPED_TRACE(d.id);
        const HWND label = Get(d.name);
        RECT area;
        GetClientRect(label, &area);
        const SIZE size = {area.right, area.bottom};
        const std::vector<COLORREF> printed =
            Drawn(size, [&](HDC dc) { SendMessage(label, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT); });
        int inked = 0, firstRow = size.cy, lastRow = -1;
        for (int y = 0; y < size.cy; ++y) {
            for (int x = 0; x < size.cx; ++x) {
                const COLORREF c = printed[static_cast<std::size_t>(y * size.cx + x)];
                if (Distance(c, ink) < Distance(c, face)) {  // glyphs are smoothed: the pixels nearer the ink
                    ++inked;
                    firstRow = std::min(firstRow, y);
                    lastRow = std::max(lastRow, y);
                }
            }
        }
        EXPECT_EQ(printed.back(), face);
        EXPECT_EQ(printed[static_cast<std::size_t>(size.cx - 1)], face);
        EXPECT_GT(inked, 20) << "the text is drawn in the button-text colour";
        EXPECT_LT(inked, size.cx * size.cy / 2) << "on the button face";
        EXPECT_NEAR((firstRow + lastRow) / 2.0, size.cy / 2.0, 3.0) << "vertically centred";
        // Pixel for pixel what the system draws for that text, font and colours.
        const std::vector<COLORREF> expected = Drawn(size, [&](HDC dc) {
            RECT box = area;
            FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
            SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(label, WM_GETFONT, 0, 0)));
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, ink);
            DrawText(dc, d.text, -1, &box, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
        });
        EXPECT_TRUE(printed == expected) << "the label's pixels differ from its text drawn by the system";
    }
}

// The boxes in the system's window colours: what they ask the window for when
// they paint, and what they paint.
TEST_F(MainWindowTest, BoxesUseTheWindowColours) {
    for (const ControlName name : {ControlName::GroupNumberBox, ControlName::PasteBox, ControlName::OutputBox}) {
        const HWND box = Get(name);
        const HDC dc = CreateCompatibleDC(nullptr);
        SetTextColor(dc, RGB(1, 2, 3));
        SetBkColor(dc, RGB(4, 5, 6));
        const LRESULT brush =
            SendMessage(window->Handle(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(box));
        EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), GetSysColorBrush(COLOR_WINDOW));
        EXPECT_EQ(GetTextColor(dc), GetSysColor(COLOR_WINDOWTEXT));
        EXPECT_EQ(GetBkColor(dc), GetSysColor(COLOR_WINDOW));
        DeleteDC(dc);
        RECT area;
        GetClientRect(box, &area);
        const std::vector<COLORREF> printed = Drawn(SIZE{area.right, area.bottom}, [&](HDC target) {
            SendMessage(box, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(target), PRF_CLIENT | PRF_ERASEBKGND);
        });
        EXPECT_EQ(printed[printed.size() / 2], GetSysColor(COLOR_WINDOW)) << "the empty box's background";
    }
}

// When the theme or its colours change, the window and every control are
// drawn anew in the new colours.
TEST_F(MainWindowTest, ColourChangesRepaintEverything) {
    for (const UINT message : {UINT{WM_SYSCOLORCHANGE}, UINT{WM_SETTINGCHANGE}}) {
        SCOPED_TRACE(message);
        RedrawWindow(window->Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        for (const DesignedControl& d : kDesign) ASSERT_FALSE(GetUpdateRect(Get(d.name), nullptr, FALSE));
        SendMessage(window->Handle(), message, 0, 0);
        for (const DesignedControl& d : kDesign) {
            EXPECT_TRUE(GetUpdateRect(Get(d.name), nullptr, FALSE)) << d.id << " is not drawn anew";
        }
    }
}

// What a screen reader (Narrator, NVDA) reads through the platform's own
// accessibility: each box by the label before it, each label as static text,
// each button by its caption (its role is the platform's).
struct AccessibleControl { ControlName name; const wchar_t* accessibleName; long role; };
const AccessibleControl kAccessible[] = {
    {ControlName::GroupNumberBox, kGroupLabel, ROLE_SYSTEM_TEXT},
    {ControlName::PasteBox, kPasteLabel, ROLE_SYSTEM_TEXT},
    {ControlName::OutputBox, kOutputLabel, ROLE_SYSTEM_TEXT},
    {ControlName::GroupNumberLabel, kGroupLabel, ROLE_SYSTEM_STATICTEXT},
    {ControlName::PasteLabel, kPasteLabel, ROLE_SYSTEM_STATICTEXT},
    {ControlName::OutputLabel, kOutputLabel, ROLE_SYSTEM_STATICTEXT},
    {ControlName::OpenPageButton, kDesign[5].text, 0},
    {ControlName::ExtractButton, kDesign[2].text, 0},
};

void ExpectAccessibleAsDesigned(const std::vector<AccessibleReport>& reports) {
    ASSERT_EQ(reports.size(), std::size(kAccessible));
    for (std::size_t i = 0; i < reports.size(); ++i) {
        SCOPED_TRACE(static_cast<int>(kAccessible[i].name));
        EXPECT_EQ(reports[i].found, S_OK);
        EXPECT_EQ(reports[i].name, kAccessible[i].accessibleName);
        if (kAccessible[i].role != 0) {
            EXPECT_EQ(reports[i].role, kAccessible[i].role);
        }
    }
}

std::vector<HWND> AccessibleControls(const MainWindow& window) {
    std::vector<HWND> controls;
    for (const AccessibleControl& c : kAccessible) controls.push_back(window.Control(c.name));
    return controls;
}

// The window's thread has OLE, as the program gives it (RunVelmora): the
// labels' answers are COM objects handed over by the platform.
TEST_F(MainWindowTest, ScreenReadersNameEveryControl) {
    const ScopedOleInit ole;
    std::vector<AccessibleReport> reports;
    for (const HWND control : AccessibleControls(*window)) reports.push_back(ReadAccessible(control));
    ExpectAccessibleAsDesigned(reports);
}

// A screen reader runs in a process of its own: the labels' answer crosses
// over to it.
class ScreenReaderInItsOwnProcess : public MainWindowTest {};

TEST_F(ScreenReaderInItsOwnProcess, ReadsWhatTheWindowSays) {
    const ScopedOleInit ole;
    ExpectAccessibleAsDesigned(ReadAccessibleElsewhere(AccessibleControls(*window)));
}

// Whether the point (screen coordinates) lies in what `window` shows of itself.
bool ShowsPoint(HWND window, POINT point) {
    const HDC dc = GetDCEx(window, nullptr, DCX_WINDOW | DCX_CACHE | DCX_CLIPSIBLINGS);
    const HRGN visible = CreateRectRgn(0, 0, 0, 0);
    const bool shown = GetRandomRgn(dc, visible, SYSRGN) == 1 && PtInRegion(visible, point.x, point.y);
    DeleteObject(visible);
    ReleaseDC(window, dc);
    return shown;
}

// 标签3 stands above 编辑框3 in the stacking order and shares a row with it;
// there the box is seen, with its edge, as the design has it.
TEST_F(MainWindowTest, TheOutputBoxIsSeenWhereItsLabelMeetsIt) {
    RECT label, box, shared;
    GetWindowRect(Get(ControlName::OutputLabel), &label);
    GetWindowRect(Get(ControlName::OutputBox), &box);
    ASSERT_TRUE(IntersectRect(&shared, &label, &box)) << "the two share a row";
    const POINT inShared = {(shared.left + shared.right) / 2, shared.top};
    EXPECT_TRUE(ShowsPoint(Get(ControlName::OutputBox), inShared));
    EXPECT_FALSE(ShowsPoint(Get(ControlName::OutputLabel), inShared));
    const POINT aboveIt = {inShared.x, shared.top - 1};
    EXPECT_TRUE(ShowsPoint(Get(ControlName::OutputLabel), aboveIt));
}

// Each label right before the box it names; the focus order is the design's
// all the same (next test).
TEST_F(MainWindowTest, StackedInStoredOrder) {
    HWND child = GetWindow(window->Handle(), GW_CHILD);
    for (const DesignedControl& d : kDesign) {
        EXPECT_EQ(static_cast<uint32_t>(GetWindowLongPtr(child, GWLP_ID)), d.id);
        child = GetWindow(child, GW_HWNDNEXT);
    }
    EXPECT_EQ(child, nullptr);
}

TEST_F(MainWindowTest, FocusStartsInTheGroupBoxAndTabWraps) {
    EXPECT_EQ(GetFocus(), Get(ControlName::GroupNumberBox));
    const ControlName forward[] = {ControlName::OpenPageButton, ControlName::PasteBox, ControlName::ExtractButton,
                                   ControlName::OutputBox, ControlName::GroupNumberBox};
    for (const ControlName next : forward) {
        PostKey(GetFocus(), VK_TAB);
        RunQueuedMessages(*window);
        EXPECT_EQ(GetFocus(), Get(next));
    }
    const ControlName backward[] = {ControlName::OutputBox, ControlName::ExtractButton, ControlName::PasteBox,
                                    ControlName::OpenPageButton, ControlName::GroupNumberBox};
    for (const ControlName next : backward) {
        const HeldKeys shift({VK_SHIFT});
        PostKey(GetFocus(), VK_TAB);
        RunQueuedMessages(*window);
        EXPECT_EQ(GetFocus(), Get(next));
    }
    EXPECT_EQ(TextOf(Get(ControlName::PasteBox)), "") << "Tab typed nothing";
    EXPECT_EQ(TextOf(Get(ControlName::OutputBox)), "");
}

TEST_F(MainWindowTest, EnterBreaksLinesOnlyInTheMultiLineBoxes) {
    struct Case { ControlName focus; const char* before; const char* after; };
    const Case cases[] = {
        {ControlName::GroupNumberBox, "12", "12"},
        {ControlName::PasteBox, "ab", "ab\r\n"},
        {ControlName::OutputBox, "cd", "cd\r\n"},
    };
    for (const Case& c : cases) {
        const HWND box = Get(c.focus);
        SetTextOf(box, c.before);
        SetFocus(box);
        SendMessage(box, EM_SETSEL, 2, 2);
        PostKey(box, VK_RETURN);
        RunQueuedMessages(*window);
        EXPECT_EQ(TextOf(box), c.after);
        EXPECT_EQ(GetFocus(), box) << "Enter does not move the focus";
    }
}

// The steps for the management page, page after page: click in the paste
// box, Ctrl+A, Ctrl+V. The new page replaces the old one whatever the caret
// was, in every box a user may paste into.
TEST_F(MainWindowTest, CtrlAThenCtrlVReplacesWhatTheBoxHeld) {
    struct Case { ControlName box; const char* before; const char* pasted; };
    const Case cases[] = {
        {ControlName::PasteBox, "page 1\r\nQQ:10001\r\nQQ:10002\r\n", "page 2\r\nQQ:20001\r\n"},
        {ControlName::OutputBox, "10001@qq.com\r\n", "20001@qq.com\r\n"},
        {ControlName::GroupNumberBox, "12345", "678910"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        const HWND box = Get(c.box);
        SetTextOf(box, c.before);
        SetFocus(box);
        SendMessage(box, EM_SETSEL, 3, 3);  // the caret where the user clicked
        PutTextOnClipboard(c.pasted);
        {
            const HeldKeys ctrl({VK_CONTROL});
            PostKey(box, 'A');
            RunQueuedMessages(*window);
            DWORD start = 1, end = 0;
            SendMessage(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
            EXPECT_EQ(start, 0u) << "Ctrl+A selects the whole text";
            EXPECT_EQ(end, static_cast<DWORD>(GetWindowTextLength(box)));
            PostKey(box, 'V');
            RunQueuedMessages(*window);
        }
        EXPECT_EQ(TextOf(box), c.pasted);
    }
}

TEST_F(MainWindowTest, EnterOnAButtonDoesNothing) {
    MessageBoxSpy spy;
    SetFocus(Get(ControlName::OpenPageButton));
    PostKey(Get(ControlName::OpenPageButton), VK_RETURN);
    RunQueuedMessages(*window);
    EXPECT_TRUE(spy.Seen().empty()) << "no click, so no request for a group number";
    EXPECT_EQ(GetFocus(), Get(ControlName::OpenPageButton));
}

TEST_F(MainWindowTest, GroupBoxTakesTypedDigitsAndMinusOnly) {
    const HWND box = Get(ControlName::GroupNumberBox);
    PostChars(box, "1a2 3.-x4中");
    RunQueuedMessages(*window);
    EXPECT_EQ(TextOf(box), "123-4");
    PostChars(box, "\b");
    RunQueuedMessages(*window);
    EXPECT_EQ(TextOf(box), "123-") << "Backspace passes";
}

// An input method commits its text as WM_IME_CHAR (or a composition's result
// string), which the box would insert without a WM_CHAR: it has no input
// context, and what arrives anyway passes the rule for typed characters.
TEST_F(MainWindowTest, InputMethodPutsNothingButDigitsInTheGroupBox) {
    const HWND box = Get(ControlName::GroupNumberBox);
    const HIMC context = ImmGetContext(box);
    EXPECT_EQ(context, nullptr) << "no input method context";
    if (context) ImmReleaseContext(box, context);
    for (const wchar_t c : std::wstring(L"\u4E2D\uFF11\uFF0D7a-")) PostMessage(box, WM_IME_CHAR, c, 1);
    RunQueuedMessages(*window);
    EXPECT_EQ(WideTextOf(box), L"7-");
    PostChars(box, "\xA3\xB1" "8");  // a full-width digit typed, then an ASCII one
    RunQueuedMessages(*window);
    EXPECT_EQ(WideTextOf(box), L"7-8");
}

TEST_F(MainWindowTest, PastedLettersReachTheGroupBox) {
    PutTextOnClipboard("ab 12");
    SendMessage(Get(ControlName::GroupNumberBox), WM_PASTE, 0, 0);
    EXPECT_EQ(TextOf(Get(ControlName::GroupNumberBox)), "ab 12") << "only typing is filtered";
}

TEST_F(MainWindowTest, SpaceOnTheExtractButtonRunsTheExtraction) {
    MessageBoxSpy spy;
    SetTextOf(Get(ControlName::PasteBox), "甲(12345)乙(45678)");
    SetFocus(Get(ControlName::ExtractButton));
    PostKey(Get(ControlName::ExtractButton), VK_SPACE);
    RunQueuedMessages(*window);
    EXPECT_EQ(TextOf(Get(ControlName::OutputBox)), "12345@qq.com\r\n45678@qq.com\r\n");
    EXPECT_TRUE(spy.Seen().empty());
}

TEST_F(MainWindowTest, ExtractButtonWithEmptyPasteAsksForIt) {
    MessageBoxSpy spy;
    SendMessage(Get(ControlName::ExtractButton), BM_CLICK, 0, 0);
    ASSERT_EQ(spy.Seen().size(), 1u);
    EXPECT_EQ(spy.Seen()[0].text, "请输入页面内容！");
    EXPECT_FALSE(spy.Seen()[0].anyIcon);
}

TEST_F(MainWindowTest, DoubleClickOnALabelOrInputBoxRaisesNothing) {
    MessageBoxSpy spy;
    for (const ControlName name : {ControlName::GroupNumberLabel, ControlName::PasteLabel, ControlName::OutputLabel,
                                   ControlName::GroupNumberBox, ControlName::PasteBox}) {
        PostDoubleClick(Get(name), 5, 5);
    }
    RunQueuedMessages(*window);
    EXPECT_TRUE(spy.Seen().empty());
}

// Every message the window shows belongs to it: while the box is up the
// window takes no input, and once the user closes the box (Enter, or a click
// on OK) the window is in front again with the focus where it was, so the
// next key goes on where the user left off.
TEST_F(MainWindowTest, AfterEveryMessageTheKeyboardIsBackWhereItWas) {
    struct Case {
        const char* name;
        const char* message;
        ControlName focus;  // the control the user acts from
        std::function<void()> act;
    };
    const auto pressSpace = [this](ControlName button) { return [this, button] { PostKey(Get(button), VK_SPACE); }; };
    const Case cases[] = {
        {"no group number", "请输入群号!", ControlName::OpenPageButton, pressSpace(ControlName::OpenPageButton)},
        {"no paste", "请输入页面内容！", ControlName::ExtractButton, pressSpace(ControlName::ExtractButton)},
        {"no match", "匹配失败，请检检查正则语句是否有误，数量：0", ControlName::ExtractButton,
         [this] {
             SetTextOf(Get(ControlName::PasteBox), "no numbers here");
             PostKey(Get(ControlName::ExtractButton), VK_SPACE);
         }},
        {"copied", "复制成功！", ControlName::OutputBox,
         [this] {
             SetTextOf(Get(ControlName::OutputBox), "1@qq.com\r\n");
             PostDoubleClick(Get(ControlName::OutputBox), 5, 5);
         }},
        {"nothing to copy", "没有可复制的内容！", ControlName::OutputBox,
         [this] {
             SetTextOf(Get(ControlName::OutputBox), "");
             PostDoubleClick(Get(ControlName::OutputBox), 5, 5);
         }},
    };
    for (const CloseBy how : {CloseBy::EnterKey, CloseBy::OkButton}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (how == CloseBy::EnterKey ? ", Enter" : ", OK button"));
            SetTextOf(Get(ControlName::GroupNumberBox), "");
            SetTextOf(Get(ControlName::PasteBox), "");
            SetForegroundWindow(window->Handle());
            SetFocus(Get(c.focus));
            RunQueuedMessages(*window);
            ASSERT_EQ(GetFocus(), Get(c.focus));
            MessageBoxSpy spy;
            spy.CloseWith(how);
            c.act();
            RunQueuedInput(*window);  // ends once the box is closed, by the spy as the user would
            ASSERT_EQ(spy.Seen().size(), 1u);
            // The message as it starts (the words after it are the extraction's tests').
            EXPECT_EQ(spy.Seen()[0].text.substr(0, std::string(c.message).size()), c.message);
            EXPECT_TRUE(IsModalFor(spy.Seen()[0], window->Handle())) << "the window took no input meanwhile";
            EXPECT_EQ(GetForegroundWindow(), window->Handle());
            EXPECT_EQ(GetActiveWindow(), window->Handle());
            EXPECT_EQ(GetFocus(), Get(c.focus));
        }
    }
}

TEST_F(MainWindowTest, FocusIsRememberedAcrossDeactivation) {
    SetFocus(Get(ControlName::ExtractButton));
    const HWND other = CreateWindowEx(0, L"STATIC", L"other", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                                      nullptr, nullptr, nullptr);
    SetActiveWindow(other);
    RunQueuedMessages(*window);
    ASSERT_NE(GetFocus(), Get(ControlName::ExtractButton));
    SetActiveWindow(window->Handle());
    RunQueuedMessages(*window);
    EXPECT_EQ(GetFocus(), Get(ControlName::ExtractButton));
    DestroyWindow(other);
}

TEST_F(MainWindowTest, EscapeClosesFromEveryControlWithCodeZero) {
    for (const ControlName name : kFocusOrder) {
        window = MainWindow::Create(GetModuleHandle(nullptr));
        ASSERT_TRUE(window);
        RunQueuedMessages(*window);
        SetFocus(Get(name));
        PostKey(Get(name), VK_ESCAPE);
        EXPECT_EQ(RunQueuedMessages(*window), 0) << "the program's own quit, with code 0";
        EXPECT_EQ(window->Handle(), nullptr) << "the window is destroyed";
    }
}

TEST_F(MainWindowTest, AltF4AndTheCloseBoxCloseWithCodeZero) {
    PostMessage(window->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(RunQueuedMessages(*window), 0);
    EXPECT_EQ(window->Handle(), nullptr);

    window = MainWindow::Create(GetModuleHandle(nullptr));
    RunQueuedMessages(*window);
    const HeldKeys alt({VK_MENU});
    PostMessage(GetFocus(), WM_SYSKEYDOWN, VK_F4, 1 | (1 << 29));
    EXPECT_EQ(RunQueuedMessages(*window), 0);
    EXPECT_EQ(window->Handle(), nullptr);
}

// Watches the controls' destruction: for each, whether its window procedure
// was its class's own again when it was destroyed.
HHOOK destroyHook = nullptr;
std::vector<std::pair<HWND, bool>> destroyed;
LRESULT CALLBACK WatchDestruction(int code, WPARAM wParam, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == WM_NCDESTROY) {
        destroyed.emplace_back(call->hwnd, static_cast<ULONG_PTR>(GetWindowLongPtr(call->hwnd, GWLP_WNDPROC)) ==
                                               GetClassLongPtr(call->hwnd, GCLP_WNDPROC));
    }
    return CallNextHookEx(destroyHook, code, wParam, lParam);
}

// The procedures the program puts on its controls (the group box's digit
// filter, the output box's double-click, the labels' painting) go with them: a
// control is destroyed with its class's own procedure in place.
TEST_F(MainWindowTest, ControlsAreDestroyedWithTheirClasssProcedure) {
    const HWND subclassed[] = {Get(ControlName::GroupNumberBox), Get(ControlName::OutputBox),
                               Get(ControlName::GroupNumberLabel), Get(ControlName::PasteLabel),
                               Get(ControlName::OutputLabel)};
    destroyed.clear();
    destroyHook = SetWindowsHookEx(WH_CALLWNDPROCRET, WatchDestruction, nullptr, GetCurrentThreadId());
    window.reset();
    UnhookWindowsHookEx(destroyHook);
    for (const HWND control : subclassed) {
        const auto seen = std::find_if(destroyed.begin(), destroyed.end(),
                                       [&](const std::pair<HWND, bool>& d) { return d.first == control; });
        ASSERT_NE(seen, destroyed.end()) << "destroyed with the window";
        EXPECT_TRUE(seen->second) << "the program's procedure is still on the control";
    }
}

// Blocks the creation of the main window, so that start-up fails for real.
HHOOK blockHook = nullptr;
LRESULT CALLBACK BlockMainWindow(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        const auto* create = reinterpret_cast<CBT_CREATEWND*>(lParam);
        if (create->lpcs->lpszClass && !IS_INTRESOURCE(create->lpcs->lpszClass) &&
            std::wstring(create->lpcs->lpszClass) == L"VelmoraMainWindow") {
            return 1;
        }
    }
    return CallNextHookEx(blockHook, code, wParam, lParam);
}

TEST(Startup, WindowThatCannotBeCreatedEndsWithMinusOne) {
    MessageBoxSpy spy;
    blockHook = SetWindowsHookEx(WH_CBT, BlockMainWindow, nullptr, GetCurrentThreadId());
    const int code = RunVelmora(GetModuleHandle(nullptr));
    UnhookWindowsHookEx(blockHook);
    EXPECT_EQ(code, -1);
    ASSERT_EQ(spy.Seen().size(), 1u);
    EXPECT_TRUE(spy.Seen()[0].stopIcon);
    EXPECT_EQ(spy.Seen()[0].text, "加载启动窗口失败！");
    EXPECT_EQ(spy.Seen()[0].caption, "Velmora");
}

// Run from a folder with Chinese characters in its name too (ctest copies the
// tests there and runs them under another system code page).
TEST(Startup, EntersTheProgramFolder) {
    wchar_t original[MAX_PATH];
    GetCurrentDirectory(MAX_PATH, original);
    SetCurrentDirectory(L"C:\\");
    const HHOOK hook = SetWindowsHookEx(WH_CBT, BlockMainWindow, nullptr, GetCurrentThreadId());
    blockHook = hook;
    {
        MessageBoxSpy spy;
        RunVelmora(GetModuleHandle(nullptr));
    }
    UnhookWindowsHookEx(hook);
    wchar_t program[MAX_PATH], now[MAX_PATH];
    GetModuleFileName(nullptr, program, MAX_PATH);
    *wcsrchr(program, L'\\') = L'\0';
    GetCurrentDirectory(MAX_PATH, now);
    EXPECT_EQ(lstrcmpi(now, program), 0) << BytesOf936(now) << " is not " << BytesOf936(program);
    SetCurrentDirectory(original);
}

}  // namespace
