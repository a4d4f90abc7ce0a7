#include "app/PageOpener.h"

#include <shellapi.h>

#include <string>
#include <string_view>

#include "win/Controls.h"
#include "win/Wide.h"

namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// Whether the character at `at`, `width` bytes wide, is a Latin letter: an
// ASCII one, or a full-width one (A3 C1 to A3 DA and A3 E1 to A3 FA in code
// page 936).
bool IsLatinLetterAt(std::string_view text, std::size_t at, std::size_t width) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (width == 1) return (lead >= 'A' && lead <= 'Z') || (lead >= 'a' && lead <= 'z');
    const auto trail = static_cast<unsigned char>(text[at + 1]);
    return lead == 0xA3 && ((trail >= 0xC1 && trail <= 0xDA) || (trail >= 0xE1 && trail <= 0xFA));
}

}  // namespace

Text GroupNumberIn(TextRef boxText) {
    const std::string_view text = boxText.View();
    // The runs of digits, each with whether a Latin letter touches it.
    std::string number;
    int numbers = 0;
    std::string run;
    bool runTouchesLetter = false;
    bool letterBefore = false;
    const auto endRun = [&](bool letterAfter) {
        if (!run.empty() && !runTouchesLetter && !letterAfter) {
            if (++numbers == 1) number = run;
        }
        run.clear();
    };
    for (std::size_t at = 0, width = 1; at < text.size(); at += width) {
        const char digit = DigitAt(text, at, width);
        if (digit) {
            if (run.empty()) runTouchesLetter = letterBefore;
            run += digit;
            letterBefore = false;
            continue;
        }
        const bool letter = IsLatinLetterAt(text, at, width);
        endRun(letter);
        letterBefore = letter;
    }
    endRun(false);
    return numbers == 1 ? Text::Adopt(std::move(number)) : Text();
}

Text EscapeAddressPart(TextRef part) {
    static const char hex[] = "0123456789ABCDEF";
    // Browsers read percent-escapes as UTF-8: the part's characters go in
    // their UTF-8 form, whatever code page the program works in.
    const std::wstring wide = WideFrom936(part);
    std::string utf8;
    if (!wide.empty()) {
        const int units = static_cast<int>(wide.size());
        const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
        utf8.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
        if (size > 0) WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, utf8.data(), size, nullptr, nullptr);
    }
    std::string escaped;
    escaped.reserve(utf8.size() * 3);
    for (const char byte : utf8) {
        const auto c = static_cast<unsigned char>(byte);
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
    return ConcatText("https://", GroupPageHost, "/member.html#gid=", EscapeAddressPart(groupNumber));
}

void OpenUrl(HWND owner, TextRef address) {
    const std::wstring target = WideFrom936(address);
    ShellExecute(owner, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void OnOpenPageClick(HWND groupBox) {
    // A number copied from a chat often comes with blanks or words around
    // it; they are no part of the number, and a box of blanks alone holds none.
    const Text groupNumber = GroupNumberIn(GetControlText(groupBox));
    if (CompareText(groupNumber, "") == 0) {
        ShowMessageBox(groupBox, kEmptyGroupMessage, 0);
        return;
    }
    OpenUrl(GetAncestor(groupBox, GA_ROOT), MemberPageAddress(groupNumber));
}
