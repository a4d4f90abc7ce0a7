#include "app/PageOpener.h"

#include <shellapi.h>

#include <optional>
#include <string>
#include <string_view>

#include "win/Clipboard.h"
#include "win/Controls.h"
#include "win/Wide.h"

namespace {

// How many of a paste's lines with numbers the message quotes.
constexpr std::size_t kPastedLinesShown = 5;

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

PastedLines ReadPastedLines(TextRef pasted) {
    PastedLines read;
    ForEachLine(pasted.View(), [&](std::string_view line) {
        // A lone CR ends a line too.
        ForEachPart(line, '\r', [&](std::string_view part) {
            part = TrimBlanksOf(part);
            if (part.empty()) return false;
            ++read.lines;
            Text number = GroupNumberIn(TextRef(part));
            if (number.IsEmpty()) return false;
            if (read.numberLines++ == 0) read.number = std::move(number);
            if (read.withNumbers.size() < kPastedLinesShown) read.withNumbers.emplace_back(part);
            return false;
        });
        return false;
    });
    if (read.numberLines != 1) read.number = Text();
    return read;
}

bool OnGroupBoxPaste(HWND groupBox, GroupBoxPaste& last) {
    last = GroupBoxPaste{};
    const std::optional<std::wstring> clipboard = ClipboardUtf16(groupBox);
    if (!clipboard || clipboard->find_first_of(L"\r\n") == std::wstring::npos) return false;
    PastedLines found = ReadPastedLines(TextFromWide(*clipboard));
    if (!found.number.IsEmpty()) {
        const std::wstring number = WideFrom936(found.number);
        SendMessage(groupBox, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(number.c_str()));
        return true;
    }
    last.found = std::move(found);
    return false;
}

void PastedIntoGroupBox(HWND groupBox, GroupBoxPaste& last) {
    if (last.found.lines > 0) last.boxText = GetControlUtf16(groupBox);
}

Text NoGroupNumberMessage(const GroupBoxPaste* last, std::wstring_view boxText) {
    if (!last || last->found.lines == 0 || last->boxText != boxText) return Text(kEmptyGroupMessage);
    const PastedLines& found = last->found;
    std::string text = std::string(kEmptyGroupMessage) + "\r\n\r\n粘贴的 " + std::to_string(found.lines) + " 行文字里";
    if (found.numberLines == 0) {
        text += "没有群号，框里只留下了第一行。群号是一串数字：请只复制群号（或者写着群号的那一行）";
    } else {
        text += "有 " + std::to_string(found.numberLines) + " 行写着号码，分不清哪一个是群号：\r\n";
        for (const std::string& line : found.withNumbers) text += "    " + line + "\r\n";
        if (found.numberLines > found.withNumbers.size()) text += "    ……\r\n";
        text += "框里只留下了第一行。请只复制写着群号的那一行";
    }
    text += "，粘贴到这个框里，再点“1.打开登录后复制页面文本”。";
    return Text::Adopt(std::move(text));
}

void OnOpenPageClick(HWND groupBox, const GroupBoxPaste* last) {
    // While the box holds what a paste of several lines left, where no one
    // line held a group number, no number it shows can be told for the group's.
    const std::wstring boxText = GetControlUtf16(groupBox);
    if (last && last->found.lines > 0 && last->boxText == boxText) {
        ShowMessageBox(groupBox, NoGroupNumberMessage(last, boxText), 0);
        return;
    }
    // A number copied from a chat often comes with blanks or words around
    // it; they are no part of the number, and a box of blanks alone holds none.
    const Text groupNumber = GroupNumberIn(TextFromWide(boxText));
    if (CompareText(groupNumber, "") == 0) {
        ShowMessageBox(groupBox, kEmptyGroupMessage, 0);
        return;
    }
    OpenUrl(GetAncestor(groupBox, GA_ROOT), MemberPageAddress(groupNumber));
}
