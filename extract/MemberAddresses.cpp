#include "extract/MemberAddresses.h"

#include "extract/Controls.h"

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
        writeLine(ConcatText(digits, kAddressSuffix));
    }
    return count;
}

void OnExtractClick(HWND pasteBox, HWND outputBox) {
    const Text page = GetControlText(pasteBox);
    if (CompareText(page, "") == 0) {
        ShowMessageBox(kEmptyPasteMessage, 0);
        return;
    }
    ExtractMemberAddresses(page, [outputBox](const Text& line) { AppendEditText(outputBox, line); });
}
