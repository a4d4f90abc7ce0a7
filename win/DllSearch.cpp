/*
 * Looks the restricting call up by name at run time, and falls back to SetDllDirectory when it is
 * missing or fails.
 */
#include "win/DllSearch.h"

#include <windows.h>

void RestrictDllSearchToSystem() {
    const HMODULE kernel32 = GetModuleHandle(L"kernel32.dll");
    const auto setDefault = reinterpret_cast<decltype(&SetDefaultDllDirectories)>(
        reinterpret_cast<void*>(GetProcAddress(kernel32, "SetDefaultDllDirectories")));
    if (!setDefault || !setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32)) SetDllDirectory(L"");
}
