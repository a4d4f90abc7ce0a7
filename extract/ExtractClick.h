// The extract button's click: the one place where the reading of a paste
// meets the window. It reads the paste box, shows the outcome's question or
// message, and appends the address lines to the output box.
#ifndef VELMORA_EXTRACT_EXTRACTCLICK_H
#define VELMORA_EXTRACT_EXTRACTCLICK_H

#include <windows.h>

#include <cstdint>
#include <functional>

#include "extract/MemberAddresses.h"
#include "regex/RegexObject.h"
#include "text/Text.h"

// Runs each pattern through a RegexObject of the engine class `engineProgId`
// (the system's class, with the built-in engine standing in where it is
// missing; tests name other classes).
PatternMatcher EngineMatcher(const char* engineProgId = kRegexEngineProgId);

// Receives each output line, in page order.
using LineWriter = std::function<void(const Text& line)>;

// Reads `pageText` with the engine class `engineProgId`, asks or tells the
// user what the outcome says (boxes owned by `owner`, as ShowMessageBox has
// it), and hands the address lines to `writeLine` unless the user said No.
// Returns the number of lines written.
int32_t ExtractMemberAddresses(TextRef pageText, const LineWriter& writeLine,
                               const char* engineProgId = kRegexEngineProgId, HWND owner = nullptr);

// The paste box's text as the extraction reads it: a no-break space (which a
// browser may copy for "&nbsp;", and code page 936 lacks) is a blank.
Text ReadPasteBox(HWND pasteBox);

// Click on the extract button: refuses an empty paste box, otherwise appends
// the addresses found in it to the output box, which is never cleared; on
// today's kinds, those the output box holds already are not added again
// (LeaveOutHeld). Its message boxes belong to the boxes' window.
// `engineProgId` as for ExtractMemberAddresses (the benchmark compares engines).
void OnExtractClick(HWND pasteBox, HWND outputBox, const char* engineProgId = kRegexEngineProgId);

#endif
