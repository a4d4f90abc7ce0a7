/*
 * Reads a count either from digits at a known position or as the sole number in a text, refusing
 * more than nine digits so that the value fits int32_t.
 */
#include "extract/PasteText.h"

namespace {

// A count of members has at most this many digits.
constexpr std::size_t kCountDigits = 9;

}  // namespace

std::optional<int32_t> CountAt(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    int64_t value = 0;
    while (at < text.size() && IsAsciiDigit(text[at]) && at - start < kCountDigits) value = value * 10 + (text[at++] - '0');
    // On failure `at` has still moved: "1234567890" leaves it on the 0.
    if (at == start || (at < text.size() && IsAsciiDigit(text[at]))) return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<int32_t> TheOneNumberIn(std::string_view text) {
    std::optional<int32_t> number;
    int runs = 0;
    std::size_t digits = 0;
    int64_t value = 0;
    for (std::size_t at = 0, width = 1; at < text.size(); at += width) {
        if (const char digit = DigitAt(text, at, width)) {
            if (digits++ == 0) ++runs;
            value = value * 10 + (digit - '0');
            if (digits > kCountDigits) return std::nullopt;
        } else if (digits > 0) {
            number = static_cast<int32_t>(value);
            digits = 0;
            value = 0;
        }
    }
    // A run that reaches the text's end has no later character to close it.
    if (digits > 0) number = static_cast<int32_t>(value);
    // "495/500" makes two runs, so neither number is returned.
    if (runs != 1) return std::nullopt;
    return number;
}
