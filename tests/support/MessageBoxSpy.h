// Watches the message boxes that the code under test shows on this thread,
// through a real window hook: each box is read once it is set up, then closed
// with its OK button once the input queued before it is handled.
#ifndef VELMORA_TESTS_SUPPORT_MESSAGEBOXSPY_H
#define VELMORA_TESTS_SUPPORT_MESSAGEBOXSPY_H

#include <windows.h>

#include <string>
#include <vector>

struct SeenBox {
    std::string caption;               // code page 936 bytes
    std::string text;
    bool stopIcon = false;             // the MB_ICONERROR icon is shown
    bool warningIcon = false;          // the MB_ICONWARNING icon is shown
    bool anyIcon = false;
    int defaultButtonId = 0;           // the button Enter presses
    std::vector<std::string> buttons;  // texts of the buttons, in order (in the system's language)
    std::vector<int> buttonIds;        // their command identifiers (IDOK, ...)
    HWND owner = nullptr;              // the box's owner window, if any
    bool ownerDisabled = false;        // the owner took no input while the box was shown
    bool probeDisabled = false;        // the thread's other top-level window was disabled (task-modal)
};

// How the spy closes each box, once the input queued before it is handled.
enum class CloseBy {
    Command,   // the box is told the answer (Answer), else its default button's command
    EnterKey,  // Enter pressed on the box (its OK button has the focus)
    OkButton,  // the mouse clicks the OK button
};

class MessageBoxSpy {
public:
    MessageBoxSpy();
    ~MessageBoxSpy();
    MessageBoxSpy(const MessageBoxSpy&) = delete;
    MessageBoxSpy& operator=(const MessageBoxSpy&) = delete;

    const std::vector<SeenBox>& Seen() const { return seen_; }
    void CloseWith(CloseBy how) { closeBy_ = how; }
    // The button the user chooses in every box from now on (IDYES, IDNO, ...),
    // told as that button tells it; a box without that button, and every box
    // when it is 0, gets its default button.
    void Answer(int buttonId) { answer_ = buttonId; }
    // True while a spy reads a box on this thread (inside the system's hook
    // call): a test that makes allocations fail leaves the spy's own alone, since
    // no exception can leave a hook.
    static bool Reading();
    void Clear() { seen_.clear(); }

private:
    static LRESULT CALLBACK OnCallWndProcRet(int code, WPARAM wParam, LPARAM lParam);
    static void CALLBACK Close(HWND box, UINT, UINT_PTR timer, DWORD);
    static constexpr UINT_PTR kCloseTimer = 0x5E1;
    void Read(HWND box);

    MessageBoxSpy* outer_;  // the spy this one is nested in, if any
    HHOOK hook_ = nullptr;
    HWND probe_ = nullptr;  // an ordinary top-level window of this thread
    std::vector<SeenBox> seen_;
    CloseBy closeBy_ = CloseBy::Command;
    int answer_ = 0;
};

// "OK button alone, stop icon or none": the two styles of the program's
// messages. The button's text is the system's, in its language, so the
// identifier is checked.
bool IsPlainOkBox(const SeenBox& box);

// A question: Yes and No, No the default, the warning icon.
bool IsYesNoQuestion(const SeenBox& box);

// The box belonged to `window`, which took no input while it was shown.
bool IsModalFor(const SeenBox& box, HWND window);

#endif
