#include "extract/ExtractClick.h"

#include <algorithm>
#include <string>

#include "extract/UserTexts.h"
#include "win/Controls.h"
#include "win/Wide.h"

namespace {

// Asks the outcome's question, if it has one: whether its lines are to be
// added (Yes), or nothing is (No, the default, or the box closed).
bool AnsweredYes(const Outcome& outcome, HWND owner) {
    return !outcome.question ||
           ShowMessageBox(owner, outcome.question->text, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

void ShowMessage(const Outcome& outcome, HWND owner) {
    if (outcome.message) ShowMessageBox(owner, outcome.message->text, outcome.message->error ? MB_ICONERROR : 0);
}

}  // namespace

PatternMatcher EngineMatcher(const char* engineProgId) {
    return [engineProgId](TextRef pattern, TextRef subject) -> std::optional<std::vector<std::string>> {
        RegexObject regex(engineProgId);
        if (!regex.Create(pattern, subject, false, false, true, true)) return std::nullopt;
        const int32_t count = regex.GetMatchCount();
        std::vector<std::string> groups;
        groups.reserve(static_cast<std::size_t>(std::max(count, 0)));
        for (int32_t i = 1; i <= count; ++i) groups.emplace_back(regex.GetSubMatchText(i, 1).View());
        return groups;
    };
}

int32_t ExtractMemberAddresses(TextRef pageText, const LineWriter& writeLine, const char* engineProgId, HWND owner) {
    const Outcome outcome = ReadPaste(pageText, EngineMatcher(engineProgId));
    if (!AnsweredYes(outcome, owner)) return 0;
    const std::string_view lines = outcome.lines.View();
    for (std::size_t start = 0; start < lines.size();) {
        const std::size_t lineBreak = lines.find("\r\n", start);
        const std::size_t end = lineBreak == std::string_view::npos ? lines.size() : lineBreak + 2;
        writeLine(Text(lines.substr(start, end - start)));
        start = end;
    }
    ShowMessage(outcome, owner);
    return outcome.lineCount;
}

Text ReadPasteBox(HWND pasteBox) {
    std::wstring page = GetControlUtf16(pasteBox);
    std::replace(page.begin(), page.end(), L'\u00A0', L' ');
    return TextFromWide(page);
}

void OnExtractClick(HWND pasteBox, HWND outputBox, const char* engineProgId) {
    const Text page = ReadPasteBox(pasteBox);
    if (CompareText(page, "") == 0) {
        ShowMessageBox(pasteBox, kEmptyPasteMessage, 0);
        return;
    }
    Outcome outcome = ReadPaste(page, EngineMatcher(engineProgId));
    if (!AnsweredYes(outcome, pasteBox)) return;
    // What the output box holds already is not added again: the box as it is now.
    outcome = LeaveOutHeld(std::move(outcome), GetControlText(outputBox).View());
    // The lines are added in one step: the box lays out its whole text again
    // for every addition, which for thousands of members costs far more than
    // the reading. On a failure nothing is added at all.
    if (outcome.lineCount > 0) AppendEditText(outputBox, outcome.lines);
    ShowMessage(outcome, pasteBox);
}
