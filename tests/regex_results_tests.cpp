// Replacement, pattern, match texts with exact byte positions, and the
// UTF-16 conversions, on the real engine.
#include "regex/Automation.h"
#include "regex/Bytes.h"
#include "regex/RegexObject.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using Opt = std::optional<bool>;
// Stands for an argument left out, which is not the same as false: with global omitted "a1b22"
// becomes "a#b#", with global false it becomes "a#b22".
constexpr Opt kOmitted = std::nullopt;

// The subject is given only to Create; Replace receives just the replacement text and works on
// what was stored. Case is folded and all matches are replaced unless the flags say otherwise.
TEST(RegexReplace, ReplacesInTheStoredSubject) {
    struct Case {
        const char* name; const char* pattern; const char* subject; Opt caseSensitive; Opt global;
        const char* replacement; const char* expected;
    };
    const Case cases[] = {
        {"global left out", "\\d+", "a1b22", kOmitted, kOmitted, "#", "a#b#"},
        {"global off", "\\d+", "a1b22", kOmitted, false, "#", "a#b22"},
        {"case folded by default", "b", "aBc", kOmitted, kOmitted, "x", "axc"},
        {"case-sensitive", "b", "aBc", true, kOmitted, "x", "aBc"},
        {"group references", "(\\d+)", "x12y", kOmitted, kOmitted, "<$1>", "x<12>y"},
        {"Chinese kept", "\\d", "中1文", kOmitted, kOmitted, "二", "中二文"},
        {"closing U+0000 stays out", "c", "abc", kOmitted, kOmitted, "C", "abC"},
        {"nothing matches", "z", "abc", kOmitted, kOmitted, "Z", "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegexObject regex;
        // The fourth argument is multi-line, which no case here sets; the flag after it is global.
        ASSERT_TRUE(regex.Create(c.pattern, c.subject, c.caseSensitive, kOmitted, c.global));
        const Text replaced = regex.Replace(c.replacement);
        EXPECT_EQ(replaced.View(), c.expected);
    }
}

// Covers both ways to have no engine, an object on which Create was never called and a class name
// that is not registered. Both give the empty text.
TEST(RegexReplace, WithoutEngineGivesTheEmptyText) {
    const RegexObject fresh;
    EXPECT_EQ(fresh.Replace("x").View(), "");
    RegexObject missing("Velmora.NoSuchEngine");
    missing.Create("a", "a");
    EXPECT_EQ(missing.Replace("x").View(), "");
}

// With the last flag true, each "#引号" marker is turned into a quotation mark before the engine
// gets the pattern; with false it stays as literal text. The second Create also shows that the
// pattern is replaced and not kept from the first.
TEST(RegexPattern, IsTheEnginesPattern) {
    const RegexObject fresh;
    EXPECT_EQ(fresh.GetPattern().View(), "");
    RegexObject regex;
    regex.Create("#引号(\\d+)#引号", "a\"1\"", kOmitted, kOmitted, kOmitted, true);
    EXPECT_EQ(regex.GetPattern().View(), "\"(\\d+)\"");
    regex.Create("#引号", "x", kOmitted, kOmitted, kOmitted, false);
    EXPECT_EQ(regex.GetPattern().View(), "#引号");
}

// The index counts matches from 1. The position counts bytes from 0, and -2 means that there is no
// such match.
struct MatchCase {
    const char* name; const char* pattern; const char* subject; int32_t index;
    const char* text; int32_t position;
};

// Positions are bytes of the code page 936 text, not characters: in "X中中(1)" the match follows 1 +
// 2 + 2 bytes and so stands at 5, although it is the fourth character. In "甲1乙2丙3" the third digit
// stands at 2 + 1 + 2 + 1 + 2 = 8.
TEST(RegexMatchText, TextsAndExactBytePositions) {
    const MatchCase cases[] = {
        {"ASCII before", "\\(\\d+\\)", "abc(12)", 1, "(12)", 3},
        {"one Chinese character before", "\\(\\d+\\)", "中(12)", 1, "(12)", 2},
        {"second of repeated equal matches", "a", "xaa", 2, "a", 2},
        {"case folded, second match", "a", "Aa", 2, "a", 1},
        {"mixed widths before", "\\(\\d\\)", "X中中(1)", 1, "(1)", 5},
        {"the match itself is Chinese", "文+", "ab中文文c", 1, "文文", 4},
        {"third match after Chinese", "\\d", "甲1乙2丙3", 3, "3", 8},
        {"first match at the start", "\\w+", "ab cd", 1, "ab", 0},
        {"out of range", "\\(\\d+\\)", "(1)(2)", 5, "", -2},
        {"no match at all", "z", "abc", 1, "", -2},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        RegexObject regex;
        ASSERT_TRUE(regex.Create(c.pattern, c.subject));
        // A value that no case expects, so a position that was never written is noticed.
        int32_t position = 12345;
        EXPECT_EQ(regex.GetMatchText(c.index, &position).View(), c.text);
        EXPECT_EQ(position, c.position);
        EXPECT_EQ(regex.GetMatchText(c.index).View(), c.text) << "the same without a position";
    }
}

// A submatch is located inside its own match, not by searching the subject. In "1 x1" the match
// starts at byte 2 and the group one byte later, so the answer is 3; a search from the start would
// stop at the other "1" at 0. A group that took no part gives the empty text and -2, just like an
// index out of range.
TEST(RegexSubMatchText, PositionsFromTheStartOfTheirMatch) {
    struct Case {
        const char* name; const char* pattern; const char* subject; int32_t match; int32_t subMatch;
        const char* text; int32_t position;
    };
    const Case cases[] = {
        {"member number", "(\\(\\d+\\))", "甲(123)乙(456)", 2, 1, "(456)", 9},
        {"text also earlier in the subject", "x(\\d)", "1 x1", 1, 1, "1", 3},
        {"inside a Chinese match", "中(文)", "文中文", 1, 1, "文", 4},
        {"second group", "(a)(b)", "zab", 1, 2, "b", 2},
        {"group that took no part", "(a)|(b)", "b", 1, 1, "", -2},
        {"submatch out of range", "(a)", "a", 1, 2, "", -2},
        {"match out of range", "(a)", "a", 2, 1, "", -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegexObject regex;
        ASSERT_TRUE(regex.Create(c.pattern, c.subject));
        int32_t position = 12345;
        EXPECT_EQ(regex.GetSubMatchText(c.match, c.subMatch, &position).View(), c.text);
        EXPECT_EQ(position, c.position);
    }
}

// Subjects that mix one- and two-byte characters: every match's position must
// be where the test itself put the number, counted in code page 936 bytes.
TEST(RegexMatchText, PositionsAreExactOnGeneratedSubjects) {
    // No filler holds a bracket or a digit, so the numbers added below are the only possible
    // matches. The array length is repeated as the divisor 9 in the draws.
    const char* const fillers[] = {"a", "Z", " ", "中", "文", "群", "-", "\xA1\xA1", "x"};
    std::mt19937 random(20261216);
    for (int round = 0; round < 40; ++round) {
        std::string subject;
        std::vector<std::pair<std::string, int32_t>> expected;  // text, byte offset
        const int numbers = 1 + static_cast<int>(random() % 6);
        for (int n = 0; n < numbers; ++n) {
            // Draws the number of fillers once, 0 to 6; with 0 two numbers stand side by side.
            for (int k = static_cast<int>(random() % 7); k > 0; --k) subject += fillers[random() % 9];
            const std::string number = "(" + std::to_string(random() % 100000) + ")";
            // The size before appending is the byte offset at which the number will start.
            expected.emplace_back(number, static_cast<int32_t>(subject.size()));
            subject += number;
        }
        subject += fillers[random() % 9];
        RegexObject regex;
        ASSERT_TRUE(regex.Create("(\\(\\d+\\))", subject.c_str(), false, false, true, true));
        // Stops the test on a wrong count, since the loop below takes each expected number to have
        // its match.
        ASSERT_EQ(regex.GetMatchCount(), numbers) << subject;
        for (int i = 0; i < numbers; ++i) {
            // -1 is neither a valid offset nor the -2 that reports a missing match.
            int32_t matchAt = -1, subAt = -1;
            EXPECT_EQ(regex.GetMatchText(i + 1, &matchAt).View(), expected[static_cast<std::size_t>(i)].first);
            EXPECT_EQ(matchAt, expected[static_cast<std::size_t>(i)].second) << subject;
            // The group spans the whole pattern, so text and position must equal those of the
            // match.
            EXPECT_EQ(regex.GetSubMatchText(i + 1, 1, &subAt).View(), expected[static_cast<std::size_t>(i)].first);
            EXPECT_EQ(subAt, expected[static_cast<std::size_t>(i)].second) << subject;
        }
    }
}

// The count depends on there being a match: "(a)(b)" gives 2 on "ab" but 0 on "xx". Nested groups
// and groups that took no part count too, so "((a)|(b))c" on "bc" gives 3.
TEST(RegexSubMatchCount, CountsTheGroups) {
    struct Case { const char* pattern; const char* subject; int32_t count; };
    const Case cases[] = {
        {"(a)(b)", "ab", 2},
        {"(a)(b)", "xx", 0},
        {"ab", "ab", 0},
        {"(\\(\\d+\\))", "(1)(2)", 1},
        {"((a)|(b))c", "bc", 3},
    };
    for (const Case& c : cases) {
        RegexObject regex;
        ASSERT_TRUE(regex.Create(c.pattern, c.subject));
        EXPECT_EQ(regex.GetSubMatchCount(), c.count) << c.pattern;
    }
    EXPECT_EQ(RegexObject().GetSubMatchCount(), 0);
}

// The braces accept only constants from 0 to 255; a larger one is a narrowing error at compile
// time.
Bytes BytesOf(std::initializer_list<unsigned char> bytes) { return Bytes(std::vector<unsigned char>(bytes)); }

// Input is UTF-16 with the low byte first, so 2D 4E is U+4E2D and becomes the two bytes D6 D0. A
// character the code page lacks becomes "?" and not a look-alike, so a superscript two cannot turn
// into a digit that a pattern would match.
TEST(Utf16ToText, ConvertsExactlyTheUnitsGiven) {
    struct Case { const char* name; Bytes utf16; const char* text; };
    const Case cases[] = {
        {"two letters", BytesOf({0x41, 0x00, 0x42, 0x00}), "AB"},
        {"a zero unit ends the text", BytesOf({0x41, 0x00, 0x00, 0x00, 0x42, 0x00}), "A"},
        {"an odd last byte is ignored", BytesOf({0x41, 0x00, 0x42}), "A"},
        {"Chinese in code page 936", BytesOf({0x2D, 0x4E}), "\xD6\xD0"},
        {"empty", Bytes(), ""},
        {"outside the code page", BytesOf({0x01, 0x0E, 0x41, 0x00}), "?A"},
        {"a superscript two is no digit two", BytesOf({0xB2, 0x00, 0x33, 0x00}), "?3"},
        {"a full-width digit keeps its own code", BytesOf({0x11, 0xFF}), "\xA3\xB1"},
        {"a letter and its combining accent become the accented letter", BytesOf({0x65, 0x00, 0x01, 0x03}),
         "\xA8\xA6"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf16ToText(c.utf16).View(), c.text) << c.name;
}

// "中a" takes six bytes, two for each character and two for the closing zero unit; the empty text
// still takes two. Converting back stops at that unit, so the round trip gives the text without
// it.
TEST(TextToUtf16, AddsTheZeroUnit) {
    const Bytes chinese = TextToUtf16("中a");
    EXPECT_EQ(std::vector<unsigned char>(chinese.Data(), chinese.Data() + chinese.Length()),
              (std::vector<unsigned char>{0x2D, 0x4E, 0x61, 0x00, 0x00, 0x00}));
    EXPECT_EQ(BytesLength(TextToUtf16("")), 2);
    EXPECT_EQ(Utf16ToText(TextToUtf16("往返 round trip 中文")).View(), "往返 round trip 中文");
}

// Text ends at the first zero byte or, if there is none, at the length of the data, so bytes
// without a terminator are accepted. A negative size gives no bytes, like 0.
TEST(BytesHelpers, BlankLengthAndText) {
    EXPECT_EQ(BytesAsText(BytesOf({0x61, 0x62, 0x00, 0x63})).View(), "ab");
    EXPECT_EQ(BytesAsText(BytesOf({0x61, 0x62})).View(), "ab");
    EXPECT_EQ(BytesAsText(Bytes()).View(), "");
    EXPECT_EQ(BytesLength(BlankBytes(0)), 0);
    EXPECT_EQ(BytesLength(BlankBytes(-3)), 0);
    const Bytes blank = BlankBytes(4);
    // Round brackets make this four zero bytes; braces would make a list of the two values 4 and
    // 0.
    EXPECT_EQ(std::vector<unsigned char>(blank.Data(), blank.Data() + 4), std::vector<unsigned char>(4, 0));
}

TEST(VariantToBytes, BytesOfArraysAndStrings) {
    Variant array;
    ASSERT_EQ(VariantFromBytes(array, BytesOf({1, 2, 3})), S_OK);
    const Bytes fromArray = VariantToBytes(array);
    EXPECT_EQ(std::vector<unsigned char>(fromArray.Data(), fromArray.Data() + fromArray.Length()),
              (std::vector<unsigned char>{1, 2, 3}));

    Variant empty;
    ASSERT_EQ(VariantFromBytes(empty, Bytes()), S_OK);
    // Even without elements the array has a bound record, and its lower bound is 1.
    EXPECT_EQ(V_ARRAY(empty.Get())->rgsabound[0].lLbound, 1);
    EXPECT_EQ(BytesLength(VariantToBytes(empty)), 0);

    Variant text;
    V_VT(text.Get()) = VT_BSTR;
    V_BSTR(text.Get()) = SysAllocString(L"AB");
    // A string gives its UTF-16 units without a closing zero, four bytes for "AB", unlike
    // TextToUtf16.
    const Bytes fromText = VariantToBytes(text);
    EXPECT_EQ(std::vector<unsigned char>(fromText.Data(), fromText.Data() + fromText.Length()),
              (std::vector<unsigned char>{0x41, 0x00, 0x42, 0x00}));

    // A type that is neither a byte array nor a string gives no bytes, and neither does an empty
    // variant; the number is not converted to text.
    Variant number;
    V_VT(number.Get()) = VT_I4;
    V_I4(number.Get()) = 7;
    EXPECT_EQ(BytesLength(VariantToBytes(number)), 0);
    EXPECT_EQ(BytesLength(VariantToBytes(Variant())), 0);
}

}  // namespace
