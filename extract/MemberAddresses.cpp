#include "extract/MemberAddresses.h"

#include "extract/PlatformRobots.h"
#include "win/Controls.h"

#include <string>
#include <string_view>

bool MayHoldMemberRows(TextRef pageText) {
    const std::string_view page = pageText.View();
    // A tab or a line feed is a byte of its own in code page 936 (never the
    // second byte of a character), so each of these is found exactly where it
    // stands.
    for (const std::string_view gender : {"\t男", "\t女", "\t未知", "\n男", "\n女", "\n未知"}) {
        if (page.find(gender) != std::string_view::npos) return true;
    }
    // The label's "QQ" is matched without regard to case, as the pattern is.
    const auto isQ = [](char c) { return c == 'Q' || c == 'q'; };
    for (const std::string_view colon : {":", "："}) {
        for (std::size_t at = page.find(colon, 2); at != std::string_view::npos; at = page.find(colon, at + 1)) {
            if (isQ(page[at - 2]) && isQ(page[at - 1])) return true;
        }
    }
    return false;
}

bool RunMemberRule(RegexObject& regex, MemberRule rule, TextRef pageText) {
    if (rule == MemberRule::Brackets) return regex.Create(kMemberNumberPattern, pageText, false, false, true, true);
    return regex.Create(kMemberRowPattern, ConcatText("\n", pageText), false, false, true, true);
}

std::optional<MemberRule> FindMemberNumbers(RegexObject& regex, TextRef pageText, HWND owner) {
    // Runs one rule over the page; a failure of the engine is told here.
    const auto run = [&](MemberRule rule) {
        if (RunMemberRule(regex, rule, pageText)) return true;
        ShowMessageBox(owner, kRegexFailedMessage, MB_ICONERROR);
        return false;
    };
    // Today's rows and labels first; where there are none, the page is one of
    // the older kind and every bracketed number counts.
    if (MayHoldMemberRows(pageText)) {
        if (!run(MemberRule::Rows)) return std::nullopt;
        if (regex.GetMatchCount() > 0) return MemberRule::Rows;
    }
    if (!run(MemberRule::Brackets)) return std::nullopt;
    return MemberRule::Brackets;
}

int32_t WriteAddressLines(const RegexObject& regex, MemberRule rule, const LineWriter& writeLine) {
    const int32_t count = regex.GetMatchCount();
    int32_t lines = 0;
    for (int32_t i = 1; i <= count; ++i) {
        // An empty submatch gives empty digits, and the line is the suffix alone.
        const Text group = regex.GetSubMatchText(i, 1);
        if (rule == MemberRule::Brackets) {
            writeLine(ConcatText(TextBetween(group, "(", ")"), kAddressSuffix.data()));
        } else if (!IsPlatformRobot(group.View())) {
            writeLine(ConcatText(group, kAddressSuffix.data()));
        } else {
            continue;
        }
        ++lines;
    }
    return lines;
}

int32_t ExtractMemberAddresses(TextRef pageText, const LineWriter& writeLine, const char* engineProgId,
                               HWND owner) {
    RegexObject regex(engineProgId);
    const std::optional<MemberRule> rule = FindMemberNumbers(regex, pageText, owner);
    if (!rule) return 0;
    const int32_t lines = WriteAddressLines(regex, *rule, writeLine);
    if (lines == 0) ShowMessageBox(owner, kNoMatchMessage, MB_ICONERROR);
    return lines;
}

void OnExtractClick(HWND pasteBox, HWND outputBox, const char* engineProgId) {
    const Text page = GetControlText(pasteBox);
    if (CompareText(page, "") == 0) {
        ShowMessageBox(pasteBox, kEmptyPasteMessage, 0);
        return;
    }
    // The lines are collected and added to the box in one step: the box lays out
    // its whole text again for every addition, which for thousands of members
    // costs far more than the extraction. The user sees the same text, caret and
    // scroll position, and on a failure nothing is added at all.
    std::string lines;
    ExtractMemberAddresses(page, [&lines](const Text& line) { lines.append(line.View()); }, engineProgId, pasteBox);
    if (!lines.empty()) AppendEditText(outputBox, Text::Adopt(std::move(lines)));
}
