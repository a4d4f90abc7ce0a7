/* A DLL that stands for one an attacker leaves beside a downloaded exe, named
   like a system DLL: loading it leaves a marker file in its own folder. */
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID reserved) {
    (void)reserved;
    if (reason == DLL_PROCESS_ATTACH) {
        wchar_t path[MAX_PATH];
        DWORD n = GetModuleFileName(self, path, MAX_PATH);
        while (n > 0 && path[n - 1] != L'\\') --n;
        if (n + 32 < MAX_PATH) {
            lstrcpy(path + n, L"planted-dll-was-loaded");
            const HANDLE marker = CreateFile(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
            if (marker != INVALID_HANDLE_VALUE) CloseHandle(marker);
        }
    }
    return TRUE;
}
