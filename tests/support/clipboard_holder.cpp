// A second process that holds the clipboard open, as another program might:
//   clipboard_holder READY_EVENT RELEASE_EVENT
// opens the clipboard, signals READY_EVENT, and closes it once RELEASE_EVENT is
// signalled (or after 20 seconds).
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) return 2;
    const HANDLE ready = OpenEvent(EVENT_MODIFY_STATE, FALSE, argv[1]);
    const HANDLE release = OpenEvent(SYNCHRONIZE, FALSE, argv[2]);
    if (!ready || !release) return 3;
    const HWND owner = CreateWindowEx(0, L"STATIC", L"holder", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                                      nullptr);
    if (!OpenClipboard(owner)) return 4;
    SetEvent(ready);
    WaitForSingleObject(release, 20000);
    CloseClipboard();
    DestroyWindow(owner);
    CloseHandle(ready);
    CloseHandle(release);
    return 0;
}
