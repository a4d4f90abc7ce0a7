// The built-in engine against the system's "VBScript.RegExp" under Wine: the
// same members, called the same way, must give the same results.
#include "regex/Automation.h"
#include "regex/Bytes.h"
#include "regex/RegexObject.h"
#include "regex/BuiltInRegExp.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "extract/ExtractClick.h"
#include "tests/support/MessageBoxSpy.h"

namespace {

// One row of a comparison. Both strings are borrowed pointers, so a string built at run time must
// outlive the row. Flags are given by position: {"c$", "abc", false, true, false} has case kept,
// multiline on and global off.
struct EngineRun {
    const char* pattern;
    const char* subject;  // code page 936
    bool ignoreCase = false;
    bool multiline = false;
    bool global = true;
};

// Keeps an unset value apart from an empty string: a group that took no part in the match must not
// compare equal to one that matched nothing. The length comes from the BSTR itself, so an embedded
// U+0000 does not cut the text.
std::wstring Raw(const Variant& v) {
    if (v.Type() == VT_EMPTY) return L"<empty>";
    if (v.Type() != VT_BSTR) return L"<type " + std::to_wstring(v.Type()) + L">";
    return std::wstring(V_BSTR(v.Get()), SysStringLen(V_BSTR(v.Get())));
}

enum class Engine { System, BuiltIn };

// An instance of the engine. The system side is made from the system's own
// registration, never through the program's stand-in: should the class be
// missing, every comparison fails instead of comparing the built-in engine
// with itself.
HRESULT CreateEngine(Engine which, ObjectRef& engine) {
    if (which == Engine::BuiltIn) {
        IDispatch* builtIn = nullptr;
        const HRESULT hr = CreateBuiltInRegExp(&builtIn);
        if (SUCCEEDED(hr)) engine = ObjectRef(builtIn);
        return hr;
    }
    CLSID id;
    HRESULT hr = CLSIDFromProgID(L"VBScript.RegExp", &id);
    if (FAILED(hr)) return hr;
    // Taken just before the class is created: if the registration led to the built-in engine, the
    // count would be higher afterwards and the result below becomes E_UNEXPECTED.
    const long builtInBefore = BuiltInObjectCount();
    IDispatch* created = nullptr;
    hr = CoCreateInstance(id, nullptr, CLSCTX_SERVER, IID_IDispatch, reinterpret_cast<void**>(&created));
    if (FAILED(hr)) return hr;
    engine = ObjectRef(created);
    return BuiltInObjectCount() == builtInBefore ? S_OK : E_UNEXPECTED;
}

// Everything an engine reports for one run, written out for comparison.
std::wstring Report(Engine which, const EngineRun& r) {
    // Declared first so that it is destroyed last: the object references below are let go before
    // this guard ends.
    const ScopedCoInit com;
    ObjectRef engine;
    // The two sides fail with different words on purpose. With one common text, two engines that
    // both could not be created would compare as equal and the test would pass.
    if (FAILED(CreateEngine(which, engine))) return which == Engine::System ? L"no system class" : L"no engine";
    PutPropertyByName(engine, "IgnoreCase", r.ignoreCase);
    PutPropertyByName(engine, "Multiline", r.multiline);
    PutPropertyByName(engine, "Global", r.global);
    PutPropertyByName(engine, "Pattern", r.pattern);
    Variant subject;
    // Converted once, and the same value goes to both Execute and Replace.
    VariantFromBytes(subject, TextToUtf16(r.subject));
    std::wostringstream out;
    // The built-in engine does not know this name. The outcome of the write goes into the report,
    // so both engines must answer it alike.
    out << L"singleline:" << PutPropertyByName(engine, "Singleline", true);
    const ObjectRef matches = CallMethodByName<ObjectRef>(engine, "Execute", subject);
    // No match collection means the engine did not run the pattern. The report stops here, so the
    // engines must agree that it fails, while the error each one gives is not compared.
    if (IsObjectEmpty(matches)) return out.str() + L" invalid";
    const int count = RealToInt(GetPropertyByName<double>(matches, "Count"));
    out << L" count:" << count;
    for (int i = 0; i < count; ++i) {
        const ObjectRef match = GetPropertyByName<ObjectRef>(matches, "Item", static_cast<double>(i));
        out << L" [" << Raw(GetPropertyByName<Variant>(match, "Value")) << L"@"
            << GetPropertyByName<double>(match, "FirstIndex") << L"+" << GetPropertyByName<double>(match, "Length");
        const ObjectRef subs = GetPropertyByName<ObjectRef>(match, "SubMatches");
        const int groups = RealToInt(GetPropertyByName<double>(subs, "Count"));
        // Raw shows a group without a value as <empty>, so for "(a)|(b)" the report also tells
        // which alternative matched.
        for (int g = 0; g < groups; ++g) out << L" (" << Raw(GetPropertyByName<Variant>(subs, "Item", g)) << L")";
        out << L"]";
    }
    // Items count from 0, so the index equal to the count is the first one outside: with two
    // matches this asks for item 2.
    out << L" missing item:" << IsObjectEmpty(GetPropertyByName<ObjectRef>(matches, "Item", count));
    // The template mixes the whole match, the first group, an escaped dollar and a ninth group,
    // which no pattern in kCorpus has. Nothing here says what $9 should become, only that both
    // engines treat it alike.
    const Variant replaced = CallMethodByName<Variant>(engine, "Replace", subject, "<$&|$1|$$|$9>");
    out << L" replace:" << Raw(replaced);
    return out.str();
}

// Patterns that can match the empty string stay out of global runs (Wine's
// class loops forever on an empty match there), and no match may reach the
// subject's closing U+0000 (Wine cuts Value at it).
const EngineRun kCorpus[] = {
    {"(\\(\\d+\\))", "甲(123)乙(456)", false, false, true},
    {"(\\(\\d+\\))", "甲(123)乙(456)", false, false, false},
    {"(\\(\\d+\\))", "(12a) ( 123 ) （123） ((123)) (3)"},
    {"(\\(\\d+\\))", "群成员\r\n1\t张三(10001)\t群主\r\n2\tBob(20002)\t管理员\r\n"},
    {"(\\d+", "(123)"},
    {"[z-a]", "abc"},
    {"a**", "aaa"},
    {"abc", "xABCx abc", true},
    {"abc", "xABCx abc", false},
    {"\"(\\d+)\"", "a\"12\"b"},
    {"c$", "abc", false, false, false},
    {"c$", "abc", false, true, false},
    {"^b", "a\nb", false, true, false},
    {"^b", "a\nb", false, false, false},
    {"b$", "a\nb\nc", false, true, true},
    {"(a)|(b)", "xbxa"},
    {"(a|ab)(c|bcd)(d*)", "abcd", false, false, false},
    {"a+?b", "aaab ab"},
    {"a{2,3}", "aaaaaaa"},
    {"a{2}?", "aaaaa"},
    {"(?:ab)+c", "ababc abc"},
    {"x(?=y)", "xyxz"},
    {"x(?!y)\\w", "xyxz"},
    {"(a)\\1", "aa ab aA", true},
    {"(\\w+) \\1", "the the cat"},
    {"[^a-c]+", "abxyzc", false, false, false},
    {"[^a-c\\x00]+", "abxyzcwv"},
    {"[\\d\\-]+", "tel 1-2-3 x"},
    {"\\bfo+\\b", "foo food afoo fo"},
    {"\\Bo+", "foo food"},
    {"\\x41\\u0042", "xABy"},
    {"\\t|\\n", "a\tb\nc"},
    {"\\101\\102", "ABC"},
    {"a{x", "a{x"},
    {"a}", "a}"},
    {"[\\u4e00-\\u9fa5]+", "abc中文def汉字"},
    {"中+", "中中文中"},
    {"文", "文中文", false, false, false},
    {"(中)(文)?", "中文中"},
    {"\\s+", "a \t b"},
    {"\\S+", "ab cd e", false, false, false},
    {"\\W+", "ab, cd! e", false, false, false},
    {"(\\d+)-(\\d+)", "1-2 33-44"},
    {"(z)((a+)?(b+)?(c))+", "zaacbbbcac"},
    {"([a-z])([a-z])?", "ab c"},
    {"Ab", "aB AB ab", true},
    {"[A-Z]+", "abcDEF", true},
    {"q", "no q here but q"},
    {"(?:x|y)+z", "xyxyz"},
    {"\\.", "a.b.c"},
    {"\\$\\d", "$1 $2"},
    {"[\\c1]+", "\\c1*_\x11\x1f\n"},
    {"[\\c_]+", "\\c1*_\x11\x1f\n"},
    {"[\\cJ]+", "\\c1*_\x11\x1f\nJ"},
    {"[\\c*]+", "\\c1*_\x11\x1f\n"},
    {"[a\\c]+", "\\c1*_\x11\x1f\na"},
    {"\\c1", "\\c1*_\x11\x1f\n"},
    {"\\s+", "a\xA1\xA1" "b \x0b\x0c\t\r\nc "},
};

// Names the cause when the system class is absent or replaced; the comparisons would only show
// reports that differ.
TEST(RegexEngines, TheSystemSideIsTheSystemClass) {
    const ScopedCoInit com;
    ObjectRef system;
    ASSERT_EQ(CreateEngine(Engine::System, system), S_OK) << "VBScript.RegExp is missing or is the stand-in";
}

// Every code unit of the Basic Multilingual Plane through \s on both engines:
// the same set, except U+0085, which Wine's class takes as white space and the
// dialect does not (it is no space separator, nor a line terminator).
TEST(RegexEngines, WhiteSpaceSetsAgree) {
    const ScopedCoInit com;
    std::vector<unsigned char> units;
    // Starts at 1, so the unit at index i is i + 1, and each unit is stored low byte first. U+0000
    // is kept for the end of the text.
    for (unsigned u = 1; u <= 0xFFFF; ++u) {
        units.push_back(static_cast<unsigned char>(u & 0xFF));
        units.push_back(static_cast<unsigned char>(u >> 8));
    }
    units.push_back(0);
    units.push_back(0);
    Variant subject;
    ASSERT_EQ(VariantFromBytes(subject, Bytes(std::move(units))), S_OK);
    // found[0] holds the system's units and found[1] the built-in engine's; the comparison in the
    // loop below serves as the index.
    std::vector<int> found[2];
    for (const Engine which : {Engine::System, Engine::BuiltIn}) {
        ObjectRef engine;
        ASSERT_EQ(CreateEngine(which, engine), S_OK);
        PutPropertyByName(engine, "Global", true);
        PutPropertyByName(engine, "Pattern", "\\s");
        const ObjectRef matches = CallMethodByName<ObjectRef>(engine, "Execute", subject);
        const int count = RealToInt(GetPropertyByName<double>(matches, "Count"));
        for (int i = 0; i < count; ++i) {
            const ObjectRef match = GetPropertyByName<ObjectRef>(matches, "Item", static_cast<double>(i));
            // Turns the position back into the code unit: the tab, U+0009, is matched at index 8.
            found[which == Engine::BuiltIn].push_back(1 + RealToInt(GetPropertyByName<double>(match, "FirstIndex")));
        }
    }
    // Only the system's list is filtered. The built-in list is compared as it is, so taking U+0085
    // there would fail the test.
    std::vector<int> expected;
    for (const int unit : found[0]) {
        if (unit != 0x85) expected.push_back(unit);
    }
    // Two empty lists would be equal too, so the set must have a plausible size before the
    // comparison means anything.
    EXPECT_GT(expected.size(), 20u);
    EXPECT_EQ(found[1], expected);
}

// Report makes a new engine for every call, so no property set for one row can leak into the next.
TEST(RegexEngines, BuiltInAnswersLikeTheSystemClass) {
    for (const EngineRun& r : kCorpus) {
        EXPECT_EQ(Report(Engine::BuiltIn, r), Report(Engine::System, r))
            << r.pattern << " on " << r.subject << " ic=" << r.ignoreCase << " ml=" << r.multiline
            << " g=" << r.global;
    }
}

TEST(RegexEngines, GeneratedMemberPagesMatchAlike) {
    // A fixed seed, with draws reduced by % instead of a library distribution, gives the same
    // pages on every run, so a failure can be repeated.
    std::mt19937 random(7);
    const char* const pieces[] = {"张三", "(", ")", "（1）", "Bob", " ", "\r\n", "群主", "((", "12a", "x"};
    for (int round = 0; round < 30; ++round) {
        std::string page;
        for (int k = 0; k < 60; ++k) {
            // The modulus is the length of pieces written by hand; change both together.
            page += pieces[random() % 11];
            // About one step in four adds a well-formed bracketed number among the stray brackets
            // and the full-width one.
            if (random() % 4 == 0) page += "(" + std::to_string(random() % 1000000) + ")";
        }
        const EngineRun r{"(\\(\\d+\\))", page.c_str(), false, false, true};
        EXPECT_EQ(Report(Engine::BuiltIn, r), Report(Engine::System, r)) << page;
    }
}

// Random patterns from a small grammar, on random subjects. Every pattern
// begins with a literal, so no match is empty, and no construct can take the
// subject's closing U+0000 (no ".", no negated sets).
std::string RandomPattern(std::mt19937& random, int depth) {
    // A \1 may stand before any group has closed, or where there is none; the engines must agree
    // on that too. The draw below uses the length of this table, 19, as a plain number.
    static const char* const atoms[] = {"a", "b", "c", "\\d", "\\w", "\\s", "[ab]", "[a-c1]", "\\(", "\\)",
                                        "中", "\\b", "x", "1", "\\1", "$", "^", "\\B", "(?!b)"};
    // The empty entry stands three times so that unrepeated atoms stay frequent: 3 draws in 11.
    static const char* const quantifiers[] = {"", "", "", "*", "+", "?", "*?", "+?", "{2}", "{1,3}", "{0,2}?"};
    std::string out;
    const int terms = 1 + static_cast<int>(random() % 4);
    for (int t = 0; t < terms; ++t) {
        std::string atom;
        // Kinds 0 to 2 nest another pattern, but only while depth is below 2. At depth 2 all ten
        // kinds fall through to the atom table, which ends the recursion.
        const unsigned kind = random() % 10;
        if (depth < 2 && kind == 0) atom = "(" + RandomPattern(random, depth + 1) + ")";
        else if (depth < 2 && kind == 1) atom = "(?:" + RandomPattern(random, depth + 1) + "|" + RandomPattern(random, depth + 1) + ")";
        else if (depth < 2 && kind == 2) atom = "(?=" + RandomPattern(random, depth + 1) + ")";
        else atom = atoms[random() % 19];
        out += atom;
        // rfind with position 0 tests only the start of the string. The positive form comes from
        // the nesting branch, the negative one from the atom table.
        const bool lookahead = atom.rfind("(?=", 0) == 0 || atom.rfind("(?!", 0) == 0;
        // Only the term itself is judged: a bare \b gets no quantifier, but a group that holds
        // nothing except \b still may.
        const bool assertion = lookahead || atom == "\\b" || atom == "\\B" || atom == "$" || atom == "^";
        if (!assertion) out += quantifiers[random() % 11];
    }
    return out;
}

TEST(RegexEngines, RandomPatternsMatchAlike) {
    std::mt19937 random(16122026);
    const char* const pieces[] = {"a", "b", "c", "ab", "1", "22", " ", "(", ")", "中", "x", "\r\n", "A"};
    int withMatches = 0;
    for (int round = 0; round < 600; ++round) {
        // The leading literal is always required: what RandomPattern returns starts with an atom,
        // never a quantifier, and its "|" stays inside a group. So "a" followed by "b*" still
        // matches at least "a".
        const std::string pattern = (round % 2 ? "x" : "a") + RandomPattern(random, 0);
        std::string subject;
        for (int k = 0; k < 25; ++k) subject += pieces[random() % 13];
        const EngineRun r{pattern.c_str(), subject.c_str(), random() % 3 == 0, random() % 3 == 0, random() % 2 == 0};
        const std::wstring system = Report(Engine::System, r);
        EXPECT_EQ(Report(Engine::BuiltIn, r), system)
            << pattern << " on " << subject << " ic=" << r.ignoreCase << " ml=" << r.multiline << " g=" << r.global;
        // Counts the runs with at least one match. The blank after the 0 belongs to the next
        // field, and a refused pattern has no count at all, hence the second condition.
        if (system.find(L" count:0 ") == std::wstring::npos && system.find(L"count:") != std::wstring::npos) ++withMatches;
    }
    // Without this, the test could pass on patterns that nearly all fail to match or are refused.
    EXPECT_GT(withMatches, 100) << "the corpus must exercise real matches";
}

TEST(RegexEngines, BuiltInRefusesUnknownMembers) {
    const ScopedCoInit com;
    ObjectRef engine;
    ASSERT_EQ(CreateEngine(Engine::BuiltIn, engine), S_OK);
    OLECHAR name[] = L"Singleline";
    LPOLESTR names[] = {name};
    // Starts at 0 so that the DISPID_UNKNOWN expected below must have been written by the call.
    DISPID id = 0;
    EXPECT_EQ(engine.Get()->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(id, DISPID_UNKNOWN);
}

// What Invoke answers for a member call with one argument, and the error an
// automation exception carries.
struct Answer {
    // raised stays S_OK unless Invoke reported DISP_E_EXCEPTION, so a direct error and a raised
    // one never compare equal.
    HRESULT invoke;
    HRESULT raised;
    bool operator==(const Answer&) const = default;
};
// Lets GoogleTest print both codes in hexadecimal when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Answer& a) {
    return out << std::hex << "Invoke 0x" << static_cast<unsigned long>(a.invoke) << ", raised 0x"
               << static_cast<unsigned long>(a.raised);
}

// Calls Invoke directly to see both the returned code and the code inside the exception.
Answer InvokeWithArgument(const ObjectRef& object, const wchar_t* member, double argument) {
    // Holds a name of up to 31 characters; lstrcpyn cuts a longer one and still ends it with a
    // null.
    OLECHAR name[32] = {};
    lstrcpyn(name, member, 32);
    LPOLESTR names[] = {name};
    DISPID id = DISPID_UNKNOWN;
    // A name that is not found gives a pair that matches neither answer the tests expect.
    if (FAILED(object.Get()->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) return {E_FAIL, S_OK};
    VARIANT arg;
    VariantInit(&arg);
    V_VT(&arg) = VT_R8;
    V_R8(&arg) = argument;
    DISPPARAMS params = {&arg, nullptr, 1, 0};
    Variant result;
    EXCEPINFO exception = {};
    // Both flags are passed, so the call works whether the object offers the member as a property
    // or as a method.
    const HRESULT hr = object.Get()->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET | DISPATCH_METHOD,
                                            &params, result.Get(), &exception, nullptr);
    // The caller of Invoke owns these strings. The structure was zeroed before the call, so
    // without an exception they are null, which SysFreeString ignores.
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    return {hr, hr == DISP_E_EXCEPTION ? exception.scode : S_OK};
}

// Wine's own tests of the system class assert E_INVALIDARG for an index past
// either end of a match collection or a submatch collection; through Invoke the
// class raises it as an automation exception.
TEST(RegexEngines, ItemOutsideACollectionIsAnInvalidArgument) {
    const ScopedCoInit com;
    const Answer invalid = {DISP_E_EXCEPTION, E_INVALIDARG};
    for (const Engine which : {Engine::System, Engine::BuiltIn}) {
        SCOPED_TRACE(which == Engine::System ? "system class" : "built-in engine");
        ObjectRef engine;
        ASSERT_EQ(CreateEngine(which, engine), S_OK);
        PutPropertyByName(engine, "Global", true);
        PutPropertyByName(engine, "Pattern", "(\\d)");
        // Two matches with one group each: items 0 and 1 exist in the match collection, and only
        // item 0 in each submatch collection.
        const ObjectRef matches = CallMethodByName<ObjectRef>(engine, "Execute", "1 2");
        ASSERT_EQ(RealToInt(GetPropertyByName<double>(matches, "Count")), 2);
        EXPECT_EQ(InvokeWithArgument(matches, L"Item", 2), invalid);
        EXPECT_EQ(InvokeWithArgument(matches, L"Item", -1), invalid);
        EXPECT_EQ(InvokeWithArgument(matches, L"Item", 1), (Answer{S_OK, S_OK}));
        const ObjectRef subMatches =
            GetPropertyByName<ObjectRef>(GetPropertyByName<ObjectRef>(matches, "Item", 0), "SubMatches");
        EXPECT_EQ(InvokeWithArgument(subMatches, L"Item", 1), invalid);
        EXPECT_EQ(InvokeWithArgument(subMatches, L"Item", -1), invalid);
        EXPECT_EQ(InvokeWithArgument(subMatches, L"Item", 0), (Answer{S_OK, S_OK}));
    }
}

TEST(RegexEngines, BuiltInEngineGivesSameExtraction) {
    std::string page;
    // Each line also has digits outside the brackets, the running index and the closing 2026. Only
    // the bracketed number, from 500000 to 538987, may give an address.
    for (int i = 0; i < 3000; ++i) page += "成员" + std::to_string(i) + "(" + std::to_string(500000 + i * 13) + ") 2026\r\n";
    MessageBoxSpy spy;
    std::string system, builtIn;
    const int32_t withSystem =
        ExtractMemberAddresses(page.c_str(), [&](const Text& line) { system.append(line.View()); });
    const int32_t withBuiltIn = ExtractMemberAddresses(
        page.c_str(), [&](const Text& line) { builtIn.append(line.View()); }, kBuiltInRegExpProgId);
    // The counts are pinned before the texts are compared, since two extractions that both gave
    // nothing would also be equal.
    EXPECT_EQ(withSystem, 3000);
    EXPECT_EQ(withBuiltIn, 3000);
    EXPECT_EQ(builtIn, system);
    EXPECT_TRUE(spy.Seen().empty());
}

TEST(RegexEngines, BuiltInObjectsAreAllReleased) {
    // A baseline instead of zero, so objects still alive from elsewhere do not disturb the check.
    const long before = BuiltInObjectCount();
    {
        RegexObject regex(kBuiltInRegExpProgId);
        ASSERT_TRUE(regex.Create("(\\d)(x)?", "1 2 3"));
        // The reads go through the copy, and both objects end with the block. A reference that
        // either one kept would leave the count above the baseline.
        const RegexObject copy(regex);
        int32_t position = 0;
        // RegexObject counts matches and groups from 1, unlike the collections' Item: match 3,
        // group 1 is "3".
        EXPECT_EQ(copy.GetSubMatchText(3, 1, &position).View(), "3");
        EXPECT_EQ(copy.GetMatchText(2).View(), "2");
        // Groups of the pattern are counted, so (x)? is included although it matched nothing here.
        EXPECT_EQ(copy.GetSubMatchCount(), 2);
        EXPECT_EQ(copy.Replace("#").View(), "# # #");
        // Shows that the counter does move while objects live; otherwise the equality after the
        // block would prove nothing.
        EXPECT_GT(BuiltInObjectCount(), before);
    }
    EXPECT_EQ(BuiltInObjectCount(), before);
}

}  // namespace
