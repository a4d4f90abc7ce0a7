// What accessibility (what Narrator and NVDA read) reports for a window, read
// through the platform's own AccessibleObjectFromWindow, in this process or,
// as a screen reader does, in another one.
#ifndef VELMORA_TESTS_SUPPORT_ACCESSIBLEOBJECTS_H
#define VELMORA_TESTS_SUPPORT_ACCESSIBLEOBJECTS_H

#include <windows.h>

#include <string>
#include <vector>

struct AccessibleReport {
    HRESULT found = E_FAIL;  // AccessibleObjectFromWindow's result
    std::wstring name;       // get_accName of the client object itself
    long role = 0;           // get_accRole, 0 when it gives no number
    bool operator==(const AccessibleReport&) const = default;
};

// The window's client object as this process sees it.
AccessibleReport ReadAccessible(HWND window);

// The same read by tests/support/accessibility_reader.exe, a process of its own
// (beside this test's exe), for each window in turn; this thread's messages
// are handled meanwhile, as the windows must answer. Empty when the reader
// could not run.
std::vector<AccessibleReport> ReadAccessibleElsewhere(const std::vector<HWND>& windows);

// One report as a line of text and back: "FOUND ROLE NAME", the result and
// the role in hex, the name as hex UTF-16 units (the same on every code page).
std::string ReportLine(const AccessibleReport& report);
AccessibleReport ReportFromLine(const std::string& line);

#endif
