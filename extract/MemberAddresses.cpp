#include "extract/MemberAddresses.h"

#include "win/Controls.h"

#include <string>

int32_t ExtractMemberAddresses(TextRef pageText, const LineWriter& writeLine, const char* engineProgId) {
    RegexObject regex(engineProgId);
    if (!regex.Create(kMemberNumberPattern, pageText, false, false, true, true)) {
        ShowMessageBox(kRegexFailedMessage, MB_ICONERROR);
        return 0;
    }
    const int32_t count = regex.GetMatchCount();
    if (count == 0) {
        ShowMessageBox(kNoMatchMessage, MB_ICONERROR);
        return 0;
    }
    for (int32_t i = 1; i <= count; ++i) {
        // An empty submatch gives empty digits, and the line is the suffix alone.
        const Text digits = TextBetween(regex.GetSubMatchText(i, 1), "(", ")");
        writeLine(ConcatText(digits, kAddressSuffix.data()));
    }
    return count;
}

void OnExtractClick(HWND pasteBox, HWND outputBox, const char* engineProgId) {
    const Text page = GetControlText(pasteBox);
    if (CompareText(page, "") == 0) {
        ShowMessageBox(kEmptyPasteMessage, 0);
        return;
    }
    // The lines are collected and added to the box in one step: the box lays out
    // its whole text again for every addition, which for thousands of members
    // costs far more than the extraction. The user sees the same text, caret and
    // scroll position, and on a failure nothing is added at all.
    std::string lines;
    ExtractMemberAddresses(page, [&lines](const Text& line) { lines.append(line.View()); }, engineProgId);
    if (!lines.empty()) AppendEditText(outputBox, Text::Adopt(std::move(lines)));
}
