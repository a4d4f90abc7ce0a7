/*
 * Reads the accessible name and role of windows, either by direct calls in this process or through
 * a helper program run once for a whole list of windows. The window handles travel to the helper
 * as command-line arguments and its standard output comes back through a pipe, where each
 * non-empty line is parsed into one report. ReportLine and ReportFromLine must therefore agree on
 * the text format.
 */
#include "tests/support/AccessibleObjects.h"

#include <oleacc.h>

#include <cstdio>
#include <sstream>

AccessibleReport ReadAccessible(HWND window) {
    AccessibleReport report;
    IAccessible* accessible = nullptr;
    report.found = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                              reinterpret_cast<void**>(&accessible));
    if (FAILED(report.found)) return report;
    VARIANT self;
    VariantInit(&self);
    V_VT(&self) = VT_I4;
    V_I4(&self) = CHILDID_SELF;
    BSTR name = nullptr;
    // The length comes from the BSTR itself, so a name with embedded nulls is kept whole. Freeing
    // a null BSTR is harmless.
    if (SUCCEEDED(accessible->get_accName(self, &name)) && name) report.name.assign(name, SysStringLen(name));
    SysFreeString(name);
    VARIANT role;
    VariantInit(&role);
    // A role may also come back as a string; it is then left at 0, and VariantClear frees the
    // string.
    if (SUCCEEDED(accessible->get_accRole(self, &role)) && V_VT(&role) == VT_I4) report.role = V_I4(&role);
    VariantClear(&role);
    accessible->Release();
    return report;
}

std::string ReportLine(const AccessibleReport& report) {
    char buffer[32];
    // S_OK with role 0x2a gives "00000000 2a ".
    std::snprintf(buffer, sizeof buffer, "%08lx %lx ", static_cast<unsigned long>(report.found),
                  static_cast<unsigned long>(report.role));
    std::string line = buffer;
    for (const wchar_t unit : report.name) {
        std::snprintf(buffer, sizeof buffer, "%04x", static_cast<unsigned>(unit));
        line += buffer;
    }
    return line;
}

AccessibleReport ReportFromLine(const std::string& line) {
    AccessibleReport report;
    std::istringstream in(line);
    unsigned long found = 0, role = 0;
    std::string units;
    in >> std::hex >> found >> role >> units;
    report.found = static_cast<HRESULT>(found);
    report.role = static_cast<long>(role);
    // Four hex digits make one unit: "004f004b" becomes "OK". An empty name leaves nothing to
    // extract, so the loop does not run.
    for (std::size_t at = 0; at + 4 <= units.size(); at += 4) {
        report.name += static_cast<wchar_t>(std::stoul(units.substr(at, 4), nullptr, 16));
    }
    return report;
}

namespace {

// The reader's path: beside this program.
std::wstring ReaderPath() {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileName(nullptr, self, MAX_PATH);
    std::wstring path = self;
    return path.substr(0, path.rfind(L'\\') + 1) + L"accessibility_reader.exe";
}

}  // namespace

std::vector<AccessibleReport> ReadAccessibleElsewhere(const std::vector<HWND>& windows) {
    std::wstring command = L"\"" + ReaderPath() + L"\"";
    for (const HWND window : windows) {
        command += L" " + std::to_wstring(static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(window)));
    }
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 1 << 16)) return {};
    // Only the write end is meant for the child, so the read end is made non-inheritable again.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFO startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process = {};
    // CreateProcess may write into the command line, so it gets the string's own mutable buffer.
    const bool started = CreateProcess(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                       &startup, &process) != FALSE;
    // While this process held a write end, the ReadFile loop below would never see the end of the
    // pipe.
    CloseHandle(writeEnd);
    std::string output;
    if (started) {
        // The reader asks this thread's windows: their messages are handled
        // until it is done (or a minute has passed).
        for (DWORD waited = 0; waited < 60000; waited += 10) {
            if (MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, 10, QS_ALLINPUT) == WAIT_OBJECT_0) break;
            MSG message;
            while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
        }
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) output.append(buffer, got);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    CloseHandle(readEnd);
    std::vector<AccessibleReport> reports;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        // Text-mode output ends lines with CR LF, and getline removes only the LF.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) reports.push_back(ReportFromLine(line));
    }
    return reports;
}
