// A screen reader's view, from a process of its own:
//   accessibility_reader HWND...
// prints one line per window (decimal handles): what accessibility reports for
// it (see AccessibleObjects.h).
#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <cwchar>

#include "tests/support/AccessibleObjects.h"

int wmain(int argc, wchar_t** argv) {
    if (FAILED(CoInitialize(nullptr))) return 2;
    for (int i = 1; i < argc; ++i) {
        const auto window = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(std::wcstoull(argv[i], nullptr, 10)));
        std::printf("%s\n", ReportLine(ReadAccessible(window)).c_str());
    }
    std::fflush(stdout);
    CoUninitialize();
    return 0;
}
