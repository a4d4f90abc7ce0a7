// The built-in regular-expression engine on its own: the dialect's features,
// invalid patterns, replacement, and subjects large enough to overflow any
// matcher that recurses over the subject. Runs natively under the sanitizers
// and under wine64.
#include "regex/builtin/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using regex_engine::Compile;
using regex_engine::Flags;

std::string Narrow(std::u16string_view s) {
    std::string out;
    for (const char16_t c : s) {
        if (c >= 0x20 && c < 0x80) out += static_cast<char>(c);
        else out += "<U+" + std::to_string(static_cast<int>(c)) + ">";
    }
    return out;
}

// "text@start" for each match, with its groups in brackets: "(g1)(-)".
// `everyStart`: the search tries every start position (no start filter).
std::string Describe(std::u16string_view pattern, std::u16string_view subject, Flags flags, bool global,
                     bool everyStart = false) {
    auto program = Compile(pattern, flags);
    if (!program) return "invalid";
    if (everyStart) program = regex_engine::WithoutStartFilter(*program);
    std::string out;
    for (const auto& m : regex_engine::FindAll(*program, subject, global)) {
        if (!out.empty()) out += " ";
        out += Narrow(subject.substr(static_cast<std::size_t>(m.start), static_cast<std::size_t>(m.end - m.start))) +
               "@" + std::to_string(m.start);
        for (std::size_t g = 0; g < m.groups.size(); g += 2) {
            if (m.groups[g] < 0) {
                out += "(-)";
            } else {
                out += "(" + Narrow(subject.substr(static_cast<std::size_t>(m.groups[g]),
                                                    static_cast<std::size_t>(m.groups[g + 1] - m.groups[g]))) + ")";
            }
        }
    }
    return out;
}

struct Case {
    const char16_t* pattern;
    const char16_t* subject;
    const char* expected;
    bool global = true;
    bool ignoreCase = false;
    bool multiline = false;
};

// Each case as the search runs it, and again trying every start position:
// skipping the places where no match can begin must never change a result.
template <std::size_t N>
void ExpectCases(const Case (&cases)[N]) {
    for (const Case& c : cases) {
        for (const bool everyStart : {false, true}) {
            EXPECT_EQ(Describe(c.pattern, c.subject, {c.ignoreCase, c.multiline}, c.global, everyStart), c.expected)
                << (everyStart ? "every start tried: " : "") << Narrow(c.pattern) << " on " << Narrow(c.subject);
        }
    }
}

// A search tries only the positions where a match can begin: the pattern's
// first characters, line starts after ^, everywhere when the pattern may
// match nothing or begin with anything. It finds what a search trying every
// position finds.
TEST(BuiltInEngine, ASearchSkipsOnlyWhereNoMatchCanBegin) {
    const Case cases[] = {
        {u"(?:^|\t)(\\d+)", u"12\tab\t34\n56", "12@0(12) <U+9>34@5(34) 56@9(56)", true, false, true},
        {u"^a", u"a\na", "a@0"},
        {u"^x", u"a\rx\u2028x\nx", "x@2 x@4 x@6", true, false, true},
        {u"[a-c]x", u"AX Bx cX", "AX@0 Bx@3 cX@6", true, true},
        {u"\u00E9a", u"\u00C9A \u00E9a", "<U+201>A@0 <U+233>a@3", true, true},
        {u"[^a]b", u"ab \u4E2Db", "<U+20013>b@3"},
        {u"(?=\\d)\\w+", u"ab 12c", "12c@3"},
        {u"a?b", u"cb ab", "b@1 ab@3"},
        {u"(?:a|)b", u"cb ab", "b@1 ab@3"},
        {u"x*", u"ax", "@0 x@1 @2"},
        {u"\\bab", u"cab ab", "ab@4"},
        {u".b", u"ab\nb", "ab@0"},
        {u"(a)\\1", u"baab", "aa@1(a)"},
        {u"[\\t\\r\\n](?=QQ:|\\d{5,}\\t)(?:QQ: *)?(\\d+)", u"\n10001\t\u7537\r\nqq: 7\tx 20002\t",
         "<U+10>10001@0(10001) <U+10>qq: 7@9(7)", true, true},
    };
    ExpectCases(cases);
}

TEST(BuiltInEngine, DialectFeatures) {
    const Case cases[] = {
        {u"(\\(\\d+\\))", u"甲(123)乙(456)", "(123)@1((123)) (456)@7((456))"},
        {u"(\\(\\d+\\))", u"(12a) ( 123 ) （123） ((123))", "(123)@21((123))"},
        {u"a|ab|abc", u"abc", "a@0"},
        {u"(a|ab)(c|bcd)", u"abcd", "abcd@0(a)(bcd)"},
        {u"a*?b", u"aaab", "aaab@0"},
        {u"a+?", u"aaa", "a@0 a@1 a@2"},
        {u"a{2}", u"aaaaa", "aa@0 aa@2"},
        {u"a{2,}", u"aaaaa", "aaaaa@0"},
        {u"a{1,2}?", u"aaa", "a@0 a@1 a@2"},
        {u"(?:ab)+", u"ababx", "abab@0"},
        {u"x(?=y)", u"xyxz", "x@0"},
        {u"x(?!y)", u"xyxz", "x@2"},
        {u"(?=(a+))a*b\\1", u"baaabac", "aba@3(a)"},
        {u"(a)\\1", u"aab", "aa@0(a)"},
        {u"\\1(a)", u"a", "a@0(a)"},
        {u"(z)((a+)?(b+)?(c))*", u"zaacbbbcac", "zaacbbbcac@0(z)(ac)(a)(-)(c)"},
        {u"[a-c]+", u"xabcd", "abc@1"},
        {u"[^a-c]+", u"abxyc", "xy@2"},
        {u"[\\d-]+", u"a1-2b", "1-2@1"},
        {u"[]a]", u"a", ""},
        {u"[^]", u"a\n", "a@0 <U+10>@1"},
        {u"\\d\\D\\w\\W\\s\\S", u"1a_ \t.x", "1a_ <U+9>.@0"},
        {u"\\d\\D", u"1a", "1a@0"},
        {u"\\w+", u"héllo wörld", "h@0 llo@2 w@6 rld@8"},
        {u"\\s+", u"a \t\u3000b", " <U+9><U+12288>@1"},
        {u"\\bfoo\\b", u"foo food afoo foo", "foo@0 foo@14"},
        {u"\\Boo\\B", u"foo food", "oo@5"},
        {u"\\x41\\u0042\\cC\\t", u"AB\x03\t", "AB<U+3><U+9>@0"},
        {u"\\x4", u"x4", "x4@0"},
        {u"\\101", u"A", "A@0"},
        {u"(a)\\2", u"a\u0002", "a<U+2>@0(a)"},
        {u"\\8", u"8", "8@0"},
        {u"a{", u"a{", "a{@0"},
        {u"a{1", u"a{1", "a{1@0"},
        {u"{x}", u"{x}", "{x}@0"},
        {u"a}]", u"a}]", "a}]@0"},
        {u"\\q\\.", u"q.", "q.@0"},
        {u"a.c", u"abc a\nc a\u2028c", "abc@0"},
        {u"^b", u"a\nb", ""},
        {u"^b", u"a\nb", "b@2", true, false, true},
        {u"a$", u"a\nb", ""},
        {u"a$", u"a\nb", "a@0", true, false, true},
        {u"ABC", u"xabcx", "abc@1", true, true},
        {u"[a-z]+", u"ABC", "ABC@0", true, true},
        {u"(a)\\1", u"aA", "aA@0(a)", true, true},
        {u"ä", u"Ä", "<U+196>@0", true, true},
        {u"x*", u"ab", "@0 @1 @2"},
        {u"(a*)*", u"b", "@0(-) @1(-)"},
        {u"(a*)+", u"b", "@0() @1()"},
        {u"(a|b)*c", u"abac", "abac@0(a)"},
        {u"\\d+", u"a1b22", "1@1", false},
    };
    ExpectCases(cases);
}

// \s is the dialect's white space (tab, VT, FF, the space separators Zs) and
// the line terminators: not U+FEFF, U+0085, U+180E or U+200B.
TEST(BuiltInEngine, WhiteSpaceIsTheDialects) {
    const Case cases[] = {
        {u"\\s", u"\t\v\f \u00A0\u1680\u2000\u200A\u202F\u205F\u3000\n\r\u2028\u2029",
         "<U+9>@0 <U+11>@1 <U+12>@2  @3 <U+160>@4 <U+5760>@5 <U+8192>@6 <U+8202>@7 <U+8239>@8 <U+8287>@9 "
         "<U+12288>@10 <U+10>@11 <U+13>@12 <U+8232>@13 <U+8233>@14"},
        {u"\\s", u"\uFEFF\u0085\u180E\u200B\u001C\u0000", ""},
        {u"\\S+", u"a\uFEFFb\u0085c d", "a<U+65279>b<U+133>c@0 d@6"},
        {u"[\\s]+", u"x\u3000\uFEFF", "<U+12288>@1"},
        {u"[^\\s]+", u"\u180E \u2009", "<U+6158>@0"},
    };
    ExpectCases(cases);
}

// IgnoreCase compares the characters' canonical forms as ECMAScript 3 defines
// them: the upper case, over all of Unicode, unless that is more than one
// character or turns a non-ASCII character into an ASCII one. Worked out by
// hand from the Unicode data.
TEST(BuiltInEngine, IgnoreCaseFoldsAsTheDialectDoes) {
    const Case cases[] = {
        {u"\u03C3", u"\u03C2\u03A3\u03C3", "<U+962>@0 <U+931>@1 <U+963>@2", true, true},  // σ, ς, Σ
        {u"\u00FF", u"\u0178", "<U+376>@0", true, true},                                   // ÿ, Ÿ
        {u"\u00B5", u"\u03BC\u039C", "<U+956>@0 <U+924>@1", true, true},                  // µ, μ, Μ
        {u"\u01C5", u"\u01C4\u01C6", "<U+452>@0 <U+454>@1", true, true},                  // ǅ, Ǆ, ǆ
        {u"\uFF41+", u"\uFF21\uFF41", "<U+65313><U+65345>@0", true, true},                // ａ, Ａ
        {u"\u0430", u"\u0410", "<U+1040>@0", true, true},                                  // а, А
        {u"\u0561", u"\u0531", "<U+1329>@0", true, true},                                  // Armenian
        {u"i", u"\u0131\u0130I", "I@2", true, true},    // ı and İ have no ASCII canonical form
        {u"s", u"\u017FS", "S@1", true, true},           // ſ would become ASCII: it stays itself
        {u"k", u"\u212AK", "K@1", true, true},           // the Kelvin sign is its own upper case
        {u"\u00DF", u"\u1E9Ess", "", true, true},        // ß: upper case "SS", more than one
        {u"[\u03C3]", u"\u03C2\u03A3", "<U+962>@0 <U+931>@1", true, true},
        {u"[a-z]+", u"\u212A\u017Fab", "ab@2", true, true},
        {u"[^\u03C3]", u"\u03A3\u03C2x", "x@2", true, true},
        {u"[\uFF41-\uFF5A]", u"\uFF21", "<U+65313>@0", true, true},
        {u"(\u03C3)\\1", u"\u03C3\u03C2", "<U+963><U+962>@0(<U+963>)", true, true},
        {u"\u03C3", u"\u03C2", "", true, false},  // case-sensitive: no folding
        {u"(\\(\\d+\\))", u"(\uFF11)(1)", "(1)@3((1))", true, true},  // no digit folds to an ASCII one
    };
    ExpectCases(cases);
}

// \c in a class takes a letter, a digit or "_" as its control letter, as the
// system class reads it; anything else leaves a backslash and a "c".
TEST(BuiltInEngine, ControlEscapeInAClass) {
    const Case cases[] = {
        {u"[\\c1]", u"\\c1\u0011", "<U+17>@3"},
        {u"[\\c_]", u"_c\u001F", "<U+31>@2"},
        {u"[\\cJ]", u"J\n", "<U+10>@1"},
        {u"[\\c*]", u"\\c*\n", "\\@0 c@1 *@2"},
        {u"[\\c]", u"\\c", "\\@0 c@1"},
        {u"\\c1", u"\\c1\u0011", "\\c1@0"},
    };
    ExpectCases(cases);
}

TEST(BuiltInEngine, SubjectsWithZeroUnits) {
    const std::u16string withZero(u"abc\0", 4);
    EXPECT_EQ(Describe(u"c$", withZero, {}, true), "") << "the closing U+0000 is a character like any other";
    EXPECT_EQ(Describe(u"\\0", withZero, {}, true), "<U+0>@3");
    EXPECT_EQ(Describe(u".", withZero, {}, true), "a@0 b@1 c@2 <U+0>@3");
}

TEST(BuiltInEngine, InvalidPatterns) {
    const char16_t* const invalid[] = {
        u"(", u"(a", u")", u"a)", u"[a", u"[z-a]", u"*a", u"+", u"?", u"a**", u"a{2,1}", u"\\", u"(?", u"(?x)",
        u"^*", u"{1}", u"a|*", u"(?:",
    };
    for (const char16_t* p : invalid) EXPECT_EQ(Compile(p, {}), nullptr) << Narrow(p);
    const char16_t* const valid[] = {u"", u"a|", u"|", u"()", u"[]", u"a{,5}", u"\\c", u"[\\b]", u"a{0}"};
    for (const char16_t* p : valid) EXPECT_NE(Compile(p, {}), nullptr) << Narrow(p);
}

TEST(BuiltInEngine, ReplaceTokens) {
    struct R { const char16_t* pattern; const char16_t* subject; const char16_t* replacement; bool global; const char* expected; };
    const R cases[] = {
        {u"\\d+", u"a1b22", u"#", true, "a#b#"},
        {u"\\d+", u"a1b22", u"#", false, "a#b22"},
        {u"(\\d)(\\d)", u"x12y", u"$2$1", true, "x21y"},
        {u"b", u"abc", u"[$`|$&|$']", true, "a[a|b|c]c"},
        {u"b", u"abc", u"$$", true, "a$c"},
        {u"(b)", u"abc", u"$2$0$", true, "a$2$0$c"},
        {u"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)", u"abcdefghijk", u"$11$10$1", true, "kja"},
        {u"(a)", u"a", u"$10", true, "a0"},
        {u"x*", u"ab", u"-", true, "-a-b-"},
    };
    for (const R& c : cases) {
        const auto program = Compile(c.pattern, {});
        ASSERT_NE(program, nullptr);
        EXPECT_EQ(Narrow(regex_engine::Replace(*program, c.subject, c.replacement, c.global)), c.expected)
            << Narrow(c.pattern);
    }
}

TEST(BuiltInEngine, LargeSubjectsNeedNoStack) {
    std::u16string digits = u"(" + std::u16string(500000, u'7');
    const auto member = Compile(u"(\\(\\d+\\))", {});
    EXPECT_TRUE(regex_engine::FindAll(*member, digits, true).empty()) << "an unclosed bracket is no member";
    digits += u")";
    const auto found = regex_engine::FindAll(*member, digits, true);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].end, 500002);

    const std::u16string ab(300000, u'a');
    const auto alternation = Compile(u"(?:a|b)*c|(a|b)+", {});
    const auto all = regex_engine::FindAll(*alternation, ab, true);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].end, 300000);

    const auto brackets = Compile(u"(\\(\\d+\\))", {});
    const std::u16string opens(300000, u'(');
    EXPECT_TRUE(regex_engine::FindAll(*brackets, opens, true).empty());
}

TEST(BuiltInEngine, BudgetStopsRunawayPatterns) {
    const auto program = Compile(u"(a*)*b", {});
    const std::u16string subject(40, u'a');
    long long budget = 100000;
    regex_engine::Match m;
    EXPECT_FALSE(regex_engine::Search(*program, subject, 0, m, &budget));
    EXPECT_LT(budget, 0);
}

TEST(BuiltInEngine, DeepNestingIsRefusedNotOverflowed) {
    std::u16string deep(100000, u'(');
    deep += std::u16string(100000, u')');
    EXPECT_EQ(Compile(deep, {}), nullptr);
    std::u16string fine(100, u'(');
    fine += u"a" + std::u16string(100, u')');
    EXPECT_NE(Compile(fine, {}), nullptr);
}

}  // namespace
