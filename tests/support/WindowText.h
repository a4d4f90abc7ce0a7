// Reading a window's text and class name in tests, as code page 936 bytes.
#ifndef VELMORA_TESTS_SUPPORT_WINDOWTEXT_H
#define VELMORA_TESTS_SUPPORT_WINDOWTEXT_H

#include <windows.h>

#include <string>

inline std::string TextOf(HWND window) {
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

inline std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

#endif
