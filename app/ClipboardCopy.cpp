#include "app/ClipboardCopy.h"

#include <cstring>
#include <utility>

#include "extract/Controls.h"

namespace {

// A movable global memory block, freed unless handed over with Release().
class GlobalBlock {
public:
    explicit GlobalBlock(SIZE_T size) : block_(GlobalAlloc(GMEM_MOVEABLE, size)) {}
    ~GlobalBlock() {
        if (block_) GlobalFree(block_);
    }
    GlobalBlock(const GlobalBlock&) = delete;
    GlobalBlock& operator=(const GlobalBlock&) = delete;
    HGLOBAL Get() const { return block_; }
    HGLOBAL Release() { return std::exchange(block_, nullptr); }

private:
    HGLOBAL block_;
};

// GlobalLock for one scope; Data() is null when the lock failed.
class GlobalLockGuard {
public:
    explicit GlobalLockGuard(HGLOBAL block) : block_(block), data_(GlobalLock(block)) {}
    ~GlobalLockGuard() {
        if (data_) GlobalUnlock(block_);
    }
    GlobalLockGuard(const GlobalLockGuard&) = delete;
    GlobalLockGuard& operator=(const GlobalLockGuard&) = delete;
    void* Data() const { return data_; }

private:
    HGLOBAL block_;
    void* data_;
};

// The clipboard, open for one scope. Another program often holds it for a few
// milliseconds, so opening is tried for about half a second.
class OpenedClipboard {
public:
    explicit OpenedClipboard(HWND owner) {
        for (int attempt = 0; attempt < 20 && !open_; ++attempt) {
            open_ = OpenClipboard(owner) != FALSE;
            if (!open_) Sleep(25);
        }
    }
    ~OpenedClipboard() {
        if (open_) CloseClipboard();
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    bool IsOpen() const { return open_; }

private:
    bool open_ = false;
};

}  // namespace

bool CopyTextToClipboard(TextRef text, HWND owner) {
    const std::size_t length = static_cast<std::size_t>(TextLength(text));
    GlobalBlock block(length + 1);
    if (!block.Get()) return false;
    {
        const GlobalLockGuard lock(block.Get());
        if (!lock.Data()) return false;
        char* bytes = static_cast<char*>(lock.Data());
        if (length > 0) std::memcpy(bytes, text.View().data(), length);
        bytes[length] = '\0';
    }
    const OpenedClipboard clipboard(owner);
    if (!clipboard.IsOpen() || !EmptyClipboard()) return false;
    if (!SetClipboardData(CF_TEXT, block.Get())) return false;
    block.Release();  // the clipboard owns it now
    return true;
}

void OnOutputDoubleClick(HWND outputBox, int /*x*/, int /*y*/, int /*modifiers*/) {
    const Text output = GetControlText(outputBox);
    if (CopyTextToClipboard(output, GetAncestor(outputBox, GA_ROOT))) {
        ShowMessageBox(kCopiedMessage, 0);
    } else {
        ShowMessageBox(kCopyFailedMessage, MB_ICONERROR);
    }
}
