#include "win/Clipboard.h"

#include <cwchar>

OpenedClipboard::OpenedClipboard(HWND owner) {
    for (int attempt = 0; attempt < 20 && !open_; ++attempt) {
        open_ = OpenClipboard(owner) != FALSE;
        if (!open_) Sleep(25);
    }
}

OpenedClipboard::~OpenedClipboard() {
    if (open_) CloseClipboard();
}

namespace {

// A global block locked for one scope; the block itself stays its owner's.
class LockedBlock {
public:
    explicit LockedBlock(HGLOBAL block) : block_(block), data_(block ? GlobalLock(block) : nullptr) {}
    ~LockedBlock() {
        if (data_) GlobalUnlock(block_);
    }
    LockedBlock(const LockedBlock&) = delete;
    LockedBlock& operator=(const LockedBlock&) = delete;
    const void* Data() const { return data_; }
    std::size_t Size() const { return data_ ? GlobalSize(block_) : 0; }

private:
    HGLOBAL block_;
    void* data_;
};

}  // namespace

std::optional<std::wstring> ClipboardUtf16(HWND owner) {
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT)) return std::nullopt;
    const OpenedClipboard clipboard(owner);
    if (!clipboard.IsOpen()) return std::nullopt;
    const LockedBlock text(GetClipboardData(CF_UNICODETEXT));  // the clipboard's own block
    if (!text.Data()) return std::nullopt;
    const auto* units = static_cast<const wchar_t*>(text.Data());
    const std::size_t most = text.Size() / sizeof(wchar_t);
    return std::wstring(units, wcsnlen(units, most));
}
