// The regular-expression object on the real "VBScript.RegExp" engine.
#include "regex/RegexObject.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <thread>

namespace {

using Opt = std::optional<bool>;
// An empty optional leaves the choice to Create, whose default folds case: "(abc)" then finds
// "ABC", while an explicit true for case-sensitive finds nothing.
constexpr Opt kOmitted = std::nullopt;

// Success and count are separate expectations: a valid pattern without matches is created with
// count 0, an invalid one is not created and also has count 0.
struct CreateCase {
    const char* name;
    const char* pattern;
    const char* subject;
    // Same order as the arguments of Create after pattern and subject.
    Opt caseSensitive, multiLine, global, quoteMarkers;
    bool created;
    int32_t count;
    const char* firstSubMatch;  // submatch (1, 1)
};

// The two end-anchor cases find nothing because the subject the engine sees goes on after "c" with
// U+0000. Multi-line does not help, since that unit is no line terminator.
TEST(RegexObject, CreateAndCountOnTheRealEngine) {
    const CreateCase cases[] = {
        {"two members", "(\\(\\d+\\))", "甲(123)乙(456)", false, false, true, true, true, 2, "(123)"},
        {"global off", "(\\(\\d+\\))", "甲(123)乙(456)", false, false, false, true, true, 1, "(123)"},
        {"unclosed bracket", "(\\d+", "甲(123)", false, false, true, false, false, 0, ""},
        {"nothing matches", "(\\(\\d+\\))", "no members here", false, false, true, true, true, 0, ""},
        {"case folded by default", "(abc)", "xABCx", kOmitted, kOmitted, kOmitted, kOmitted, true, 1, "ABC"},
        {"case-sensitive", "(abc)", "xABCx", true, kOmitted, kOmitted, kOmitted, true, 0, ""},
        {"quote marker on", "#引号(\\d+)#引号", "a\"12\"b", kOmitted, kOmitted, kOmitted, true, true, 1, "12"},
        {"quote marker off", "#引号(\\d+)#引号", "a\"12\"b", kOmitted, kOmitted, kOmitted, false, true, 0, ""},
        {"end anchor sees the trailing U+0000", "(c)$", "abc", kOmitted, false, kOmitted, kOmitted, true, 0, ""},
        {"end anchor, multi-line", "(c)$", "abc", kOmitted, true, kOmitted, kOmitted, true, 0, ""},
        {"Chinese subject", "([\\u4e00-\\u9fff]+)", "ab中文cd", kOmitted, kOmitted, kOmitted, kOmitted, true, 1,
         "中文"},
        {"empty subject", "(x)", "", kOmitted, kOmitted, kOmitted, kOmitted, true, 0, ""},
    };
    for (const CreateCase& c : cases) {
        SCOPED_TRACE(c.name);
        RegexObject regex;
        // Checked without stopping the test, so a failed Create must also show a count of 0 and an
        // empty submatch.
        EXPECT_EQ(regex.Create(c.pattern, c.subject, c.caseSensitive, c.multiLine, c.global, c.quoteMarkers),
                  c.created);
        EXPECT_EQ(regex.GetMatchCount(), c.count);
        EXPECT_EQ(regex.GetSubMatchText(1, 1).View(), c.firstSubMatch);
    }
}

// Both indexes count from 1. Index 0 and the first index past the end give the empty text for the
// match as well as for the group.
TEST(RegexObject, SubMatchesInOrderAndOutOfRange) {
    RegexObject regex;
    ASSERT_TRUE(regex.Create("(\\(\\d+\\))", "甲(123)乙(456)", false, false, true, true));
    EXPECT_EQ(regex.GetSubMatchText(1, 1).View(), "(123)");
    EXPECT_EQ(regex.GetSubMatchText(2, 1).View(), "(456)");
    EXPECT_EQ(regex.GetSubMatchText(3, 1).View(), "");
    EXPECT_EQ(regex.GetSubMatchText(0, 1).View(), "");
    EXPECT_EQ(regex.GetSubMatchText(1, 2).View(), "");
    EXPECT_EQ(regex.GetSubMatchText(1, 0).View(), "");
}

// The match takes the second alternative, so group 1 exists but holds nothing, while group 2 keeps
// its own number and is not moved up.
TEST(RegexObject, GroupThatTookNoPartGivesTheEmptyText) {
    RegexObject regex;
    ASSERT_TRUE(regex.Create("(a)|(b)", "b"));
    ASSERT_EQ(regex.GetMatchCount(), 1);
    EXPECT_EQ(regex.GetSubMatchText(1, 1).View(), "");
    EXPECT_EQ(regex.GetSubMatchText(1, 2).View(), "b");
}

// A failed Create does not fall back to the earlier results: after the invalid "(" the count is 0
// and not the 2 from the call before.
TEST(RegexObject, SecondCreateReplacesTheFirst) {
    RegexObject regex;
    ASSERT_TRUE(regex.Create("(\\d)", "1 2 3"));
    ASSERT_EQ(regex.GetMatchCount(), 3);
    ASSERT_TRUE(regex.Create("([a-z]+)", "xy zw"));
    EXPECT_EQ(regex.GetMatchCount(), 2);
    EXPECT_EQ(regex.GetSubMatchText(2, 1).View(), "zw");
    EXPECT_FALSE(regex.Create("(", "xy"));
    EXPECT_EQ(regex.GetMatchCount(), 0);
    EXPECT_EQ(regex.GetSubMatchText(1, 1).View(), "");
}

// The object is const, so these calls must also work without changing it.
TEST(RegexObject, WithoutCreateEverythingIsEmpty) {
    const RegexObject regex;
    regex.DoNothing();
    EXPECT_EQ(regex.GetMatchCount(), 0);
    EXPECT_EQ(regex.GetSubMatchText(1, 1).View(), "");
}

// Naming a class that is not registered is harmless at construction; the failure shows as false
// from Create, and the getters then answer as if nothing had matched.
TEST(RegexObject, MissingEngineClassFailsQuietly) {
    RegexObject regex("Velmora.NoSuchEngine");
    EXPECT_FALSE(regex.Create("(\\d+)", "(123)", false, false, true, true));
    EXPECT_EQ(regex.GetMatchCount(), 0);
    EXPECT_EQ(regex.GetSubMatchText(1, 1).View(), "");
}

TEST(RegexObject, CopySharesTheResults) {
    RegexObject regex;
    ASSERT_TRUE(regex.Create("(\\d+)", "a1b22"));
    const RegexObject copy(regex);
    EXPECT_EQ(copy.GetMatchCount(), 2);
    EXPECT_EQ(copy.GetSubMatchText(2, 1).View(), "22");
    // The original gets new results here, which must not reach the copy made before.
    ASSERT_TRUE(regex.Create("(x)", "x"));
    EXPECT_EQ(copy.GetMatchCount(), 2) << "the copy keeps the collection it shared";
}

// Runs `work` on a new thread that starts without COM, then reports whether the
// thread's COM initialisation count is back at zero: only then does a final
// CoInitialize answer S_OK rather than S_FALSE.
bool ComCountBalancedAfter(const std::function<void()>& work) {
    // Stays a failure if the thread never gets to the final check, so that cannot count as
    // balanced.
    HRESULT final = E_FAIL;
    // COM is initialised per thread, so a new thread keeps the state of the test's own thread out
    // of the result. The join makes it safe to capture by reference and to read the result
    // afterwards.
    std::thread([&] {
        work();
        final = CoInitialize(nullptr);
        // S_FALSE is a success as well and raises the count, so both answers need a matching
        // CoUninitialize.
        if (SUCCEEDED(final)) CoUninitialize();
    }).join();
    return final == S_OK;
}

// Each case runs on its own thread, so an imbalance left by one cannot hide or cause one in the
// next. The failing cases matter as much as the others, because they leave Create early.
TEST(RegexObject, ComInitialisationStaysBalanced) {
    struct Case { const char* name; std::function<void()> work; };
    const Case cases[] = {
        {"construct and destroy", [] { RegexObject regex; }},
        {"create", [] { RegexObject regex; regex.Create("(\\d)", "1"); }},
        {"failed create", [] { RegexObject regex; regex.Create("(", "1"); }},
        {"missing engine", [] { RegexObject regex("Velmora.NoSuchEngine"); regex.Create("(\\d)", "1"); }},
        {"copies", [] {
             RegexObject regex;
             regex.Create("(\\d)", "1 2");
             // A copy of a copy; the three are destroyed in reverse order, the original last.
             RegexObject copy(regex);
             RegexObject copyOfCopy(copy);
             EXPECT_EQ(copyOfCopy.GetMatchCount(), 2);
         }},
        {"copy outlives the original", [] {
             auto original = std::make_unique<RegexObject>();
             original->Create("(\\d)", "1 2 3");
             RegexObject copy(*original);
             // Destroys the original while the copy still needs the results, the opposite order to
             // the case above.
             original.reset();
             EXPECT_EQ(copy.GetSubMatchText(3, 1).View(), "3");
         }},
    };
    for (const Case& c : cases) EXPECT_TRUE(ComCountBalancedAfter(c.work)) << c.name;
}

TEST(RegexObject, LargeSubjectIsTakenWhole) {
    std::string page;
    // The numbers run from 100000 to 104999 and are the only bracketed ones, one in each line.
    for (int i = 0; i < 5000; ++i) page += "成员昵称(" + std::to_string(100000 + i) + ")  管理员  2026-01-01\r\n";
    RegexObject regex;
    ASSERT_TRUE(regex.Create("(\\(\\d+\\))", page.c_str(), false, false, true, true));
    ASSERT_EQ(regex.GetMatchCount(), 5000);
    // The last match comes from the last line, so a subject cut short would be noticed here as
    // well as in the count.
    EXPECT_EQ(regex.GetSubMatchText(5000, 1).View(), "(104999)");
}

}  // namespace
