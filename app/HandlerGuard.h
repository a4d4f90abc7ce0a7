// How the window's event handlers fail: a handler runs inside the dispatch of
// the message that raised it, and nothing it throws may leave that dispatch
// for the window procedure or the message loop.
#ifndef VELMORA_APP_HANDLERGUARD_H
#define VELMORA_APP_HANDLERGUARD_H

#include <windows.h>

#include "win/Controls.h"
#include "win/OutOfMemory.h"

// Shown when a handler could not finish; it changed nothing.
inline constexpr char kOutOfMemoryMessage[] = "内存不足，未做任何更改！";
inline constexpr char kHandlerFailedMessage[] = "操作失败，未做任何更改！";

// Runs an event handler so that no exception leaves it for the window
// procedure or the message loop: running out of memory, or any other failure,
// is told in an error box. The handlers change their boxes only as their last
// step, so a handler that fails has changed nothing.
// The error box belongs to `owner`, as ShowMessageBox has it.
template <class Handler>
void RunHandler(HWND owner, Handler&& handler) noexcept {
    const char* message = nullptr;
    try {
        handler();
        return;
    } catch (...) {
        message = CaughtOutOfMemory() ? kOutOfMemoryMessage : kHandlerFailedMessage;
    }
    try {
        ShowMessageBox(owner, message, MB_ICONERROR);
    } catch (...) {
        // Not even the box could be made: the event ends silently.
    }
}

#endif
