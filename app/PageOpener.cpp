#include "app/PageOpener.h"

#include <shellapi.h>

#include <string>

#include "extract/Controls.h"

namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

}  // namespace

Text EscapeAddressPart(TextRef part) {
    static const char hex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(part.View().size());
    for (const unsigned char c : part.View()) {
        if (IsUnreserved(c)) {
            escaped += static_cast<char>(c);
        } else {
            escaped += '%';
            escaped += hex[c >> 4];
            escaped += hex[c & 15];
        }
    }
    return Text::Adopt(std::move(escaped));
}

Text MemberPageAddress(TextRef groupNumber) {
    return ConcatText(kMemberPagePrefix, EscapeAddressPart(groupNumber), kMemberPageTail);
}

void OpenUrl(HWND owner, TextRef address) {
    const Text target(address.View());
    ShellExecuteA(owner, "open", target.CStr(), nullptr, nullptr, SW_SHOWNORMAL);
}

void OnOpenPageClick(HWND groupBox) {
    const Text groupNumber = GetControlText(groupBox);
    if (CompareText(groupNumber, "") == 0) {
        ShowMessageBox(kEmptyGroupMessage, 0);
        return;
    }
    OpenUrl(GetAncestor(groupBox, GA_ROOT), MemberPageAddress(groupNumber));
}
