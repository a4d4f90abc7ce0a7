// The text utilities, to the byte: later layers depend on their exact positions and -1.
#include "text/Text.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Spells bytes as two-digit hex pairs with a space between, so a failed check shows the exact
// bytes of text a console might garble. The bytes D2 FD give "D2 FD", and an empty view gives an
// empty string.
std::string Hex(std::string_view s) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char byte : s) {
        // Plain char may be signed, and then a byte such as D2 would be negative and index before
        // the digits. As unsigned it is 210: 210 >> 4 is 13 for 'D', and 210 & 15 is 2 for '2'.
        const auto c = static_cast<unsigned char>(byte);
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

const char* const kNull = nullptr;

// The expected bytes come out only when the compiler stores narrow literals in code page 936, two
// bytes for each Chinese character. Under UTF-8 each would take three, and the byte positions and
// lengths expected in the later tests would no longer fit.
TEST(TextEncoding, ChineseLiteralsAreCodePage936Bytes) {
    EXPECT_EQ(Hex(kQuoteMarker), "23 D2 FD BA C5");
    EXPECT_EQ(Hex("信息："), "D0 C5 CF A2 A3 BA");
}

TEST(TextType, NullPointerAndEmptyAreTheSame) {
    EXPECT_EQ(Text(kNull), Text(""));
    EXPECT_STREQ(Text().CStr(), "");
    // The view is given its length of 5 because one built from the bare literal would already stop
    // at the NUL. So it is Text that has to cut "ab\0cd" down to "ab".
    EXPECT_EQ(Text(std::string_view("ab\0cd", 5)).View(), "ab");
}

TEST(TextLength, CountsBytes) {
    EXPECT_EQ(TextLength(kNull), 0);
    EXPECT_EQ(TextLength(""), 0);
    // The marker is three characters but five bytes: one for # and two for each of the others.
    EXPECT_EQ(TextLength(kQuoteMarker), 5);
    EXPECT_EQ(TextLength("abc"), 3);
}

// Results are exactly -1, 0 or 1, with null equal to the empty text and a prefix before the longer
// text. Bytes compare as unsigned: B0 is 176 and follows 'a' (97), while as a signed char it would
// be -80 and come first.
TEST(CompareText, UnsignedBytesNoFolding) {
    struct Case { const char* a; const char* b; int expected; };
    const Case cases[] = {
        {nullptr, "", 0},
        {nullptr, "a", -1},
        {"a", nullptr, 1},
        {"\xB0", "a", 1},
        {"a", "\xB0", -1},
        {"ab", "abc", -1},
        {"abc", "ab", 1},
        {"abc", "abc", 0},
        {"A", "a", -1},
    };
    for (const Case& c : cases) {
        // A string_view must not be built from a null pointer, so the message shows a null text as
        // an empty one.
        EXPECT_EQ(CompareText(c.a, c.b), c.expected) << Hex(c.a ? c.a : "") << " vs " << Hex(c.b ? c.b : "");
        EXPECT_EQ(CompareText(c.b, c.a), -c.expected) << "swapped";
    }
}

TEST(ConcatText, JoinsAllPartsInOrder) {
    EXPECT_EQ(ConcatText("a", kNull, "b").View(), "ab");
    EXPECT_EQ(ConcatText("", "").View(), "");
    EXPECT_EQ(ConcatText(Text("http://"), "中", "/member").View(), "http://中/member");
    EXPECT_EQ(ConcatText("x").View(), "x");
}

// Positions count bytes from 1, and a start of 0 or less searches from the beginning. In "abcabc",
// "c" is found at 6 from start 4 and not at all from 7. An empty sub gives 1 whatever the start,
// as long as that start is not past the end, so an empty text gives -1.
TEST(FindText, PositionsStartsAndDoubleByteStepping) {
    struct Case { const char* text; const char* sub; int32_t start; bool ignoreCase; int32_t expected; };
    // Literals such as "\x81" "AA" are split because a hex escape takes in every hex digit after
    // it. The bytes 81 41 form one character, so the first free-standing A is byte 3.
    const Case cases[] = {
        {"abcabc", "c", 0, false, 3},
        {"abcabc", "c", 4, false, 6},
        {"abcabc", "c", -5, false, 3},
        {"abcabc", "c", INT32_MIN, false, 3},
        {"abcabc", "c", 6, false, 6},
        {"abcabc", "c", 7, false, -1},
        {"abcabc", "c", INT32_MAX, false, -1},
        {"abcabc", "", 0, false, 1},
        {"abcabc", "", 6, false, 1},
        {"abcabc", "", 7, false, -1},
        {"", "", 0, false, -1},
        {nullptr, "a", 0, false, -1},
        {"ABC", "b", 0, true, 2},
        {"ABC", "b", 0, false, -1},
        {"\x81" "AA", "A", 0, false, 3},       // second byte of a character is never a start
        {"\x81" "AA", "A", 2, false, 2},       // unless the start itself lands there
        {"\x81", "A", 0, false, -1},           // lone lead byte at the end
        {"\x81" "a", "A", 0, true, -1},
        {"\xC4\xE3" "a", "\xE3" "a", 0, false, -1},
        {"中(12)", "(", 0, false, 3},
        {"abc", "abcd", 0, false, -1},
        {"xAby", "a", 0, true, 2},
        {"\x81\x61", "\x81\x41", 0, true, 1},  // folding also applies to second bytes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindText(c.text, c.sub, c.start, c.ignoreCase), c.expected)
            << Hex(c.text ? c.text : "") << " / " << Hex(c.sub) << " from " << c.start;
    }
}

// Starts count from 1, but unlike in FindText a start of 0 gives an empty text instead of being
// moved to 1. A length beyond the end is cut: 10 bytes from position 5 of "abcdef" are "ef". With
// INT32_MAX as length, start + length would overflow an int32_t.
TEST(TextMid, CutsBytes) {
    struct Case { const char* text; int32_t start; int32_t length; const char* expected; };
    const Case cases[] = {
        {"abcdef", 2, 3, "bcd"},
        {"abcdef", 5, 10, "ef"},
        {"abcdef", 5, INT32_MAX, "ef"},
        {"abcdef", 0, 3, ""},
        {"abcdef", 7, 1, ""},
        {"abcdef", 2, 0, ""},
        {"abcdef", 2, -1, ""},
        {"abcdef", 6, 1, "f"},
        {"中文", 2, 2, "\xD0\xCE"},  // may divide a double-byte character
        {nullptr, 1, 1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextMid(c.text, c.start, c.length).View(), c.expected) << c.start << "," << c.length;
    }
}

// The last flag means the opposite of FindText's: true here is case-sensitive. Any negative count
// replaces all matches and 0 replaces none. Text before the start is kept, so "axbxc" from 3
// becomes "axb-c". The search goes on after the match and never inside what was put in: "a" to
// "aa" turns "ab" into "aab".
TEST(ReplaceSubtext, LeftToRightNeverOverlapping) {
    struct Case {
        const char* text; const char* sub; const char* replacement;
        int32_t start; int32_t count; bool caseSensitive; const char* expected;
    };
    const Case cases[] = {
        {"aXbxc", "x", "-", 0, -1, true, "aXb-c"},
        {"aXbxc", "x", "-", 0, -1, false, "a-b-c"},
        {"axbxc", "x", "-", 0, 1, true, "a-bxc"},
        {"axbxc", "x", "-", 0, 0, true, "axbxc"},
        {"axbxc", "x", "-", 0, -7, true, "a-b-c"},
        {"axbxc", "", "-", 0, -1, true, "axbxc"},
        {"axbxc", "x", nullptr, 0, -1, true, "abc"},
        {"axbxc", "x", "-", 3, -1, true, "axb-c"},
        {"axbxc", "x", "-", 6, -1, true, "axbxc"},
        {"axbxc", "x", "-", -3, -1, true, "a-b-c"},
        {"aaa", "aa", "b", 0, -1, true, "ba"},
        {"ab", "a", "aa", 0, -1, true, "aab"},
        {"xxx", "x", "yy", 0, -1, true, "yyyyyy"},
        {"", "x", "-", 0, -1, true, ""},
        {nullptr, "x", "-", 0, -1, true, ""},
        {"\x81xx", "x", "-", 0, -1, true, "\x81x-"},   // the x after a lead byte is its second byte
        {"ab\x81", "b\x81", "-", 0, -1, true, "a-"},
        {"a\x81", "zz", "-", 0, -1, true, "a\x81"},    // lone lead byte at the end survives
        {"(#引号12#引号)", kQuoteMarker, kDoubleQuote, 0, -1, true, "(\"12\")"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReplaceSubtext(c.text, c.sub, c.replacement, c.start, c.count, c.caseSensitive).View(),
                  c.expected)
            << Hex(c.text ? c.text : "") << " / " << Hex(c.sub);
    }
}

// The marker text #引号 inside left or right stands for a double quote, which is why it matches the
// plain quotes in a"b"c. The start applies to the left marker: from 2, "(1)(2)" skips the first
// bracket and yields "2". An empty result is ambiguous, as "()" and the unclosed "(123" both give
// one.
TEST(TextBetween, FirstLeftMarkerThenFirstRightMarkerAfterIt) {
    struct Case {
        const char* text; const char* left; const char* right; int32_t start; bool ignoreCase;
        const char* expected;
    };
    const Case cases[] = {
        {"(123)", "(", ")", 0, false, "123"},
        {"()", "(", ")", 0, false, ""},
        {"(123", "(", ")", 0, false, ""},
        {"123)", "(", ")", 0, false, ""},
        {")(", "(", ")", 0, false, ""},
        {"(1)(2)", "(", ")", 2, false, "2"},
        {"((123))", "(", ")", 0, false, "(123"},
        {"a\"b\"c", kQuoteMarker, kQuoteMarker, 0, false, "b"},
        {"xAby", "a", "Y", 0, true, "b"},
        {"xAby", "a", "Y", 0, false, ""},
        {"甲(123)乙", "(", ")", 0, false, "123"},
        {nullptr, "(", ")", 0, false, ""},
        {"abc", "", "", 0, false, ""},
        {"a\"(1)", "#引号(", ")", 0, false, "1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextBetween(c.text, c.left, c.right, c.start, c.ignoreCase).View(), c.expected)
            << Hex(c.text ? c.text : "");
    }
}

// The last two bytes alone can't tell whether a text ends in a blank. Both 1 B0 A1 A1 and B0 A1 A1
// A1 end in A1 A1, but read from the front the first ends in a lone A1 and only the second in an
// ideographic space.
TEST(TrimBlanks, BlanksAtEitherEndOnly) {
    struct Case { const char* name; const char* text; const char* expected; };
    const Case cases[] = {
        {"nothing to trim", "123456", "123456"},
        {"spaces", "  123456  ", "123456"},
        {"tabs", "\t123456\t", "123456"},
        {"ideographic spaces", "\xA1\xA1" "123456\xA1\xA1\xA1\xA1", "123456"},
        {"all three mixed", " \t\xA1\xA1 12 \xA1\xA1\t ", "12"},
        {"blanks inside stay", " 1 2\t3\xA1\xA1" "4 ", "1 2\t3\xA1\xA1" "4"},
        {"blanks alone", " \t\xA1\xA1 ", ""},
        {"empty", "", ""},
        {"null", nullptr, ""},
        {"line breaks are no blanks", "\r\n12\n", "\r\n12\n"},
        {"Chinese kept whole", " \xD6\xD0\xCE\xC4 ", "\xD6\xD0\xCE\xC4"},
        // B0 A1 is one character: its second byte and the A1 after it are no
        // ideographic space, and neither half of a character is cut off.
        {"a character ending in A1 before a lone A1", "1\xB0\xA1\xA1", "1\xB0\xA1\xA1"},
        {"a character ending in A1 before a blank", "\xB0\xA1\xA1\xA1", "\xB0\xA1"},
        {"a lone lead byte at the end", " 1\x81", "1\x81"},
    };
    for (const Case& c : cases) EXPECT_EQ(TrimBlanks(c.text).View(), c.expected) << c.name;
}

// Offsets here count from 0, unlike FindText's positions. The result is the offset of the first
// byte that is no blank, or the text's size when only blanks follow, so it may be one past the
// last byte.
TEST(SkipBlanks, StepsOverBlanksCharacterByCharacter) {
    struct Case { const char* name; std::string_view text; std::size_t at, after; };
    const Case cases[] = {
        {"no blank", "12", 0, 0},
        {"every kind", " \t\xA1\xA1" "12", 0, 4},
        {"from inside the text", "12 \t3", 2, 4},
        {"to the end", "1  ", 1, 3},
        {"at the end", "1", 1, 1},
        {"a line break is no blank", " \r\n", 0, 1},
        {"a character ending in A1 before a lone A1", "\xB0\xA1\xA1" "1", 0, 0},
        {"a lone A1 at the end", " \xA1", 0, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(SkipBlanks(c.text, c.at), c.after) << c.name;
}

// A line ends at LF, and just one CR before it belongs to the break: "a\rb\r\r\n" keeps its first
// two CRs. There is always one more line than there are LFs, so an empty text still gives one
// empty line. Second bytes in code page 936 start at 0x40, so an LF byte is never half of a
// character.
TEST(ForEachLine, EveryLineWithoutItsBreak) {
    struct Case { const char* name; std::string_view text; std::vector<std::string> lines; };
    const Case cases[] = {
        {"empty", "", {""}},
        {"CR LF and LF", "a\r\nb\nc", {"a", "b", "c"}},
        {"a break at the end makes an empty last line", "a\r\n", {"a", ""}},
        {"empty lines between", "a\n\r\n\nb", {"a", "", "", "b"}},
        {"a lone CR stays", "a\rb\r\r\n", {"a\rb\r", ""}},
        {"a character whose second byte is a letter", "\xB0\x51\n1", {"\xB0\x51", "1"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        ForEachLine(c.text, [&](std::string_view line) {
            lines.emplace_back(line);
            // Returning false asks for the next line.
            return false;
        });
        EXPECT_EQ(lines, c.lines) << c.name;
    }
    // The visit that returns true is the last.
    std::vector<std::string> cells;
    // The third cell, between the two tabs, is empty, so the visit returns true there and "c" is
    // never reached.
    ForEachPart("a\tb\t\tc", '\t', [&](std::string_view cell) {
        cells.emplace_back(cell);
        return cell.empty();
    });
    EXPECT_EQ(cells, (std::vector<std::string>{"a", "b", ""}));
}

// Unlike for TrimBlanks and SkipBlanks, CR and LF count as blank here.
TEST(IsBlankText, BlanksAndLineBreaksAlone) {
    struct Case { const char* name; const char* text; bool blank; };
    const Case cases[] = {
        {"empty", "", true},
        {"null", nullptr, true},
        {"line breaks", "\r\n\r\n", true},
        {"a lone line feed", "\n", true},
        {"every kind", " \t\xA1\xA1\r\n ", true},
        {"a digit among blanks", " \r\n1\r\n", false},
        {"a letter", "x", false},
        {"a Chinese character", "\xD6\xD0", false},
        // B0 A1 is one character, not a blank: its second byte is no half of
        // an ideographic space.
        {"a character ending in A1 before a lone A1", "\xB0\xA1\xA1", false},
        {"a lone lead byte", "\xA1", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsBlankText(c.text), c.blank) << c.name;
}

// A text ends at its first NUL, wherever it stands among the eight-byte
// words the search reads, and bytes from 0x80 up next to it are no NUL.
TEST(NulPosition, TheFirstNulWhereverItStands) {
    // Sizes up to 20 cover texts shorter than one eight-byte word, whole words, and every possible
    // remainder after a word. Without a NUL the expected position is the size itself.
    for (std::size_t size = 0; size <= 20; ++size) {
        for (std::size_t nul = 0; nul <= size; ++nul) {  // nul == size: none
            std::string bytes;
            // The 01 matters beside a NUL: a whole-word zero test that subtracts 1 from each byte
            // can borrow from a 00 into the 01 after it and report that as a NUL too.
            for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>("\x80\x01\xFF\x81"[i % 4]);
            if (nul < size) bytes[nul] = '\0';
            // The later NUL may share the first one's word or fall in the next: with 20 bytes, 2
            // pairs with 5 and 6 with 9. The first must win in both cases.
            if (nul + 3 < size) bytes[nul + 3] = '\0';  // a second one after it
            EXPECT_EQ(NulPosition(bytes), nul) << size << " bytes, the NUL at " << nul;
            EXPECT_EQ(Text::Adopt(bytes).Length(), static_cast<int32_t>(nul));
            EXPECT_EQ(TextRef(std::string_view(bytes)).Length(), static_cast<int32_t>(nul));
        }
    }
}

// A plain cast is undefined in C++ for NaN and for values beyond int32_t. The expected results are
// therefore fixed: 1e12 stops at INT32_MAX, -1e12 at INT32_MIN, and NaN gives 0. Rounding down
// would turn -0.5 into -1, where truncation gives 0.
TEST(RealToInt, TruncatesTowardZero) {
    struct Case { double value; int32_t expected; };
    const Case cases[] = {
        {2.9, 2}, {-2.9, -2}, {0.0, 0}, {-0.5, 0}, {1e12, INT32_MAX}, {-1e12, INT32_MIN},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(RealToInt(c.value), c.expected) << c.value;
}

}  // namespace
