#include "app/ClipboardCopy.h"

#include <cstring>
#include <string>

#include "win/Clipboard.h"
#include "win/Controls.h"
#include "win/Owner.h"
#include "win/Wide.h"

namespace {

// A movable global block holding `size` bytes copied from `data` and then
// `zeros` zero bytes (the terminator); empty when it could not be made or
// filled.
UniqueGlobal TerminatedBlock(const void* data, std::size_t size, std::size_t zeros) {
    UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE, size + zeros));
    if (!block.IsValid()) return block;
    auto* locked = static_cast<unsigned char*>(GlobalLock(block.Get()));
    if (!locked) return UniqueGlobal();
    if (size > 0) std::memcpy(locked, data, size);
    std::memset(locked + size, 0, zeros);
    GlobalUnlock(block.Get());
    return block;
}

// Hands the block to the clipboard; the clipboard owns it from then on.
bool PlaceOnClipboard(UINT format, UniqueGlobal& block) {
    if (!SetClipboardData(format, block.Get())) return false;
    block.Detach();
    return true;
}

}  // namespace

CopyResult CopyTextToClipboard(std::wstring_view text, HWND owner) {
    text = text.substr(0, text.find(L'\0'));
    const Text ansi = TextFromWide(text);
    UniqueGlobal ansiBlock = TerminatedBlock(ansi.View().data(), ansi.View().size(), 1);
    UniqueGlobal unicodeBlock = TerminatedBlock(text.data(), text.size() * sizeof(wchar_t), sizeof(wchar_t));
    if (!ansiBlock.IsValid() || !unicodeBlock.IsValid()) return CopyResult::Failed;

    const OpenedClipboard clipboard(owner);
    if (!clipboard.IsOpen()) return CopyResult::ClipboardBusy;
    if (!EmptyClipboard()) return CopyResult::Failed;
    if (!PlaceOnClipboard(CF_TEXT, ansiBlock) || !PlaceOnClipboard(CF_UNICODETEXT, unicodeBlock)) {
        EmptyClipboard();  // both or neither
        return CopyResult::Failed;
    }
    return CopyResult::Copied;
}

void OnOutputDoubleClick(HWND outputBox) {
    // Read as the box holds it: the copy keeps every character the box shows.
    const std::wstring output = GetControlUtf16(outputBox);
    if (IsBlankText(TextFromWide(output))) {
        ShowMessageBox(outputBox, kNothingToCopyMessage, 0);
        return;
    }
    switch (CopyTextToClipboard(output, GetAncestor(outputBox, GA_ROOT))) {
    case CopyResult::Copied:
        ShowMessageBox(outputBox, kCopiedMessage, 0);
        break;
    case CopyResult::ClipboardBusy:
        ShowMessageBox(outputBox, kClipboardBusyMessage, MB_ICONERROR);
        break;
    case CopyResult::Failed:
        ShowMessageBox(outputBox, kCopyFailedMessage, MB_ICONERROR);
        break;
    }
}
