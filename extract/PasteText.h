// Small readings of code page 936 text that the readers of a paste share.
//
// Searching code page 936 text byte by byte: a byte below 0x40 (a tab, a line
// break, a blank, an ASCII digit, and the signs ! to ? among them the colon,
// the comma, the semicolon and the round brackets) is never the second byte
// of a character, so each is found exactly where it stands. A letter or a
// sign from 0x40 up can be one ("癚" is B0 51, the second byte a "Q"): such a
// byte is only taken where it starts a character, and a word of Chinese
// characters is looked for as a whole, starting at a character.
#ifndef VELMORA_EXTRACT_PASTETEXT_H
#define VELMORA_EXTRACT_PASTETEXT_H

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "text/Text.h"

inline bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// The position after `word` when the text holds it at `at`, else npos.
inline std::size_t After(std::string_view text, std::size_t at, std::string_view word) {
    return text.substr(std::min(at, text.size()), word.size()) == word ? at + word.size() : std::string_view::npos;
}

// The position after a colon, ASCII or full-width, at `at`, else npos.
inline std::size_t AfterColon(std::string_view text, std::size_t at) {
    const std::size_t ascii = After(text, at, ":");
    return ascii != std::string_view::npos ? ascii : After(text, at, "：");
}

// The count whose ASCII digits start at `at`, and the position after them;
// nothing when no digit is there or the number is longer than a count can be.
std::optional<int32_t> CountAt(std::string_view text, std::size_t& at);

// Hands each start of `word` in the text that begins a character to `visit`,
// as the position right after it, until `visit` returns true.
template <class Visit>
void ForEachOccurrence(std::string_view text, std::string_view word, Visit&& visit) {
    std::size_t next = 0;  // the first byte that starts a character, searching on from here
    for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        while (next < at) next += CharWidthAt(text, next);
        if (next == at && visit(at + word.size())) return;
    }
}

// Hands each place where one of `words` (two bytes long or longer) starts at
// a character of the text to `visit(index of the word, position after it)`,
// in order: one walk over the text for all of them. The walk looks at every
// byte, each on its own (a walk from character to character waits on each
// byte to know where the next starts); a match is checked to start a
// character only then: from the last place known to start one, or from the
// last byte below 0x40 before it (never the second byte of a character), so
// each byte is walked over once at the most.
template <std::size_t N, class Visit>
void ForEachOccurrenceOfAny(std::string_view text, const std::array<std::string_view, N>& words, Visit&& visit) {
    static_assert(N <= 32);
    std::array<uint32_t, 256> wordsOf{};  // per first byte, a bit per word it starts
    for (std::size_t i = 0; i < N; ++i) wordsOf[static_cast<unsigned char>(words[i][0])] |= uint32_t{1} << i;
    std::size_t known = 0;  // a character starts here
    const auto startsCharacter = [&](std::size_t at) {
        std::size_t from = at;
        while (from > known && static_cast<unsigned char>(text[from - 1]) >= 0x40) --from;
        std::size_t start = from;
        while (from < at) {
            start = from;
            from += CharWidthAt(text, from);
        }
        known = from == at ? at : start;
        return from == at;
    };
    for (std::size_t at = 0; at + 1 < text.size(); ++at) {
        for (uint32_t candidates = wordsOf[static_cast<unsigned char>(text[at])]; candidates != 0;
             candidates &= candidates - 1) {
            const auto i = static_cast<std::size_t>(std::countr_zero(candidates));
            const std::string_view word = words[i];
            if (text[at + 1] != word[1] || text.substr(at, word.size()) != word || !startsCharacter(at)) continue;
            visit(i, at + word.size());
        }
    }
}

// Hands each word of the text (the parts between blanks) to `visit`.
template <class Visit>
void ForEachWord(std::string_view text, Visit&& visit) {
    std::size_t at = SkipBlanks(text, 0);
    while (at < text.size()) {
        std::size_t end = at;
        while (end < text.size() && SkipBlanks(text, end) == end) end += CharWidthAt(text, end);
        visit(text.substr(at, end - at));
        at = SkipBlanks(text, end);
    }
}

// Whether the bytes [start, end) of the text stand in round brackets, ASCII
// or full-width ("小王(1234567890)", "读书会（123456789）"). `start` and `end`
// start characters.
inline bool InRoundBrackets(std::string_view text, std::size_t start, std::size_t end) {
    const bool open = (start >= 1 && text[start - 1] == '(') || (start >= 2 && text.substr(start - 2, 2) == "（");
    const bool close = After(text, end, ")") != std::string_view::npos || After(text, end, "）") != std::string_view::npos;
    return open && close;
}

// The value of the one run of digits (ASCII or full-width) in the text, when
// it holds exactly one and that is short enough for a count; else nothing.
std::optional<int32_t> TheOneNumberIn(std::string_view text);

#endif
