#include "win/Wide.h"

#include <windows.h>

namespace {

constexpr UINT kCodePage936 = 936;

}  // namespace

std::wstring WideFrom936(TextRef text) {
    const int length = text.Length();
    if (length == 0) return std::wstring();
    const int units = MultiByteToWideChar(kCodePage936, 0, text.View().data(), length, nullptr, 0);
    if (units <= 0) return std::wstring();
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(kCodePage936, 0, text.View().data(), length, wide.data(), units);
    return wide;
}

Text TextFromWide(std::wstring_view wide) {
    wide = wide.substr(0, wide.find(L'\0'));
    if (wide.empty()) return Text();
    const int units = static_cast<int>(wide.size());
    const int size = WideCharToMultiByte(kCodePage936, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return Text();
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(kCodePage936, 0, wide.data(), units, bytes.data(), size, nullptr, nullptr);
    return Text::Adopt(std::move(bytes));
}
