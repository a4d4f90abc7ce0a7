// The tool's only window: three steps, one control group each. The group number
// box and the open-page button; the paste box and the extract button; the
// output box, whose double-click copies it.
#ifndef VELMORA_APP_MAINWINDOW_H
#define VELMORA_APP_MAINWINDOW_H

#include <windows.h>

#include <array>
#include <cstdint>
#include <memory>

#include "app/PageOpener.h"
#include "win/Owner.h"

inline constexpr wchar_t kMainWindowClassName[] = L"VelmoraMainWindow";
inline constexpr wchar_t kMainWindowTitle[] = L"Velmora";
// The window's outer size at 96 DPI; at another DPI its client area is scaled.
inline constexpr int kMainWindowWidth = 375;
inline constexpr int kMainWindowHeight = 220;

// The controls by their role, in their stored order, which is also their
// stacking order, top first: each label right before the box it names.
enum class ControlName {
    OutputLabel,       // 标签3, "QQ邮箱输出(双击复制)："
    OutputBox,         // 编辑框3, the addresses; a double-click copies them
    ExtractButton,     // 按钮2, "2.一键取出群成员邮箱"
    PasteLabel,        // 标签2, "把复制的文本粘贴到这里："
    PasteBox,          // 编辑框2, the pasted member page
    OpenPageButton,    // 按钮1, "1.打开登录后复制页面文本"
    GroupNumberLabel,  // 标签1, "输入群号："
    GroupNumberBox,    // 编辑框1, the group number
};
inline constexpr int kControlCount = 8;

// The controls' identifiers as child windows. They are wider than the 16 bits
// of an id that a WM_COMMAND carries.
inline constexpr UINT kOutputLabelId = 369171281u;
inline constexpr UINT kOutputBoxId = 369171282u;
inline constexpr UINT kExtractButtonId = 369171280u;
inline constexpr UINT kPasteLabelId = 369171278u;
inline constexpr UINT kPasteBoxId = 369171279u;
inline constexpr UINT kOpenPageButtonId = 369171277u;
inline constexpr UINT kGroupNumberLabelId = 369171275u;
inline constexpr UINT kGroupNumberBoxId = 369171276u;

// The focus order; Tab and Shift+Tab wrap around it.
inline constexpr std::array<ControlName, 5> kFocusOrder = {
    ControlName::GroupNumberBox, ControlName::OpenPageButton, ControlName::PasteBox, ControlName::ExtractButton,
    ControlName::OutputBox};

class MainWindow {
public:
    // Creates the window and its controls hidden, then shows it centred on the
    // primary screen. Null when the window could not be created.
    static std::unique_ptr<MainWindow> Create(HINSTANCE instance);
    ~MainWindow();
    // The object is the window's state; the window points back at it.
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    HWND Handle() const { return window_; }
    HWND Control(ControlName name) const { return controls_[static_cast<std::size_t>(name)]; }

    // Every queued message passes here before it is dispatched: the keys that
    // belong to the window (Tab, Shift+Tab, Esc, and Ctrl+A in a box) are used
    // up here. True when the message was used up.
    bool PreTranslateMessage(MSG& message);

private:
    MainWindow() = default;
    bool CreateControls(HINSTANCE instance);
    // Puts the window at `place`, then places the controls and sets the font
    // and icons for the DPI in dpi_.
    void LayOut(const RECT& place);
    void PlaceControls();
    void SetFontForDpi();
    void SetIconsForDpi();
    void MoveFocus(int step);
    // Whether `control` is one of the window's three edit boxes.
    bool IsEditBox(HWND control) const;
    // Gives the focus back to the control that had it, the group box the first time.
    void RestoreFocus();
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    std::array<HWND, kControlCount> controls_ = {};
    HWND lastFocus_ = nullptr;  // the control to give the focus back to on activation
    HFONT font_ = nullptr;        // the window's own font, as WM_SETFONT gave it
    bool quitOnDestroy_ = false;  // set once the window is up: a failed start must not post a quit
    UINT dpi_ = 96;               // the DPI the window is laid out for
    UniqueFont scaledFont_;       // the controls' font at a DPI other than the system's (there: the stock font)
    UniqueIcon bigIcon_, smallIcon_;
    GroupBoxPaste groupBoxPaste_;  // what the last paste into the group box held, for the open-page button
};

// Runs the message loop for `window` until the quit message; returns its code.
int RunMessageLoop(MainWindow& window);

// The whole program: start-up, the window, the loop and shutdown. Returns the
// process's exit code: 0 after a normal close, -1 when the window failed.
int RunVelmora(HINSTANCE instance);

#endif
