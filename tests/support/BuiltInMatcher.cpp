#include "tests/support/BuiltInMatcher.h"

#include <string>
#include <string_view>

#include "regex/builtin/Engine.h"
#include "text/Text.h"

namespace {

std::u16string UnitsOf(std::string_view text) {
    std::u16string units;
    units.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t width = CharWidthAt(text, at);
        const auto lead = static_cast<unsigned char>(text[at]);
        units.push_back(static_cast<char16_t>(width == 2 ? lead << 8 | static_cast<unsigned char>(text[at + 1]) : lead));
        at += width;
    }
    return units;
}

std::string BytesOf(std::u16string_view units) {
    std::string bytes;
    for (const char16_t unit : units) {
        if (unit > 0xFF) bytes += static_cast<char>(unit >> 8);
        bytes += static_cast<char>(unit & 0xFF);
    }
    return bytes;
}

}  // namespace

PatternMatcher BuiltInMatcher() {
    return [](TextRef pattern, TextRef subject) -> std::optional<std::vector<std::string>> {
        const Text working = ReplaceSubtext(pattern, kQuoteMarker, kDoubleQuote);
        const auto program = regex_engine::Compile(UnitsOf(working.View()), {true, false});
        if (!program) return std::nullopt;
        const std::u16string units = UnitsOf(subject.View());
        std::vector<std::string> groups;
        for (const regex_engine::Match& match : regex_engine::FindAll(*program, units, true)) {
            if (match.groups.size() < 2 || match.groups[0] < 0) {
                groups.emplace_back();
            } else {
                const auto start = static_cast<std::size_t>(match.groups[0]);
                groups.push_back(BytesOf(std::u16string_view(units).substr(start, static_cast<std::size_t>(match.groups[1]) - start)));
            }
        }
        return groups;
    };
}
