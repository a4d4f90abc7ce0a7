// Reading and setting a window's text in tests as code page 936 bytes, through
// the wide functions, so the tests read the same on every system code page.
#ifndef VELMORA_TESTS_SUPPORT_WINDOWTEXT_H
#define VELMORA_TESTS_SUPPORT_WINDOWTEXT_H

#include <windows.h>

#include <string>

// Code page 936 bytes to UTF-16 and back, independently of the code under test.
inline std::wstring WideOf936(const std::string& bytes) {
    if (bytes.empty()) return std::wstring();
    const int units = MultiByteToWideChar(936, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(units > 0 ? units : 0), L'\0');
    if (units > 0) MultiByteToWideChar(936, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), units);
    return wide;
}

inline std::string BytesOf936(const std::wstring& wide) {
    if (wide.empty()) return std::string();
    const int size = WideCharToMultiByte(936, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                         nullptr);
    std::string bytes(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0) {
        WideCharToMultiByte(936, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(), size, nullptr,
                            nullptr);
    }
    return bytes;
}

inline std::wstring WideTextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLength(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowText(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

inline std::string TextOf(HWND window) { return BytesOf936(WideTextOf(window)); }

inline void SetTextOf(HWND window, const std::string& bytes) {
    SetWindowText(window, WideOf936(bytes).c_str());
}

inline std::string ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassName(window, name, 64);
    return BytesOf936(name);
}

#endif
