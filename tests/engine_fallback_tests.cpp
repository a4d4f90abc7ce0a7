// With the system's regular-expression class gone, the program keeps working
// on the built-in engine. The class is made to disappear for real: the
// registration of "VBScript.RegExp" in the test prefix points at a class that
// does not exist, and is put back at the end (and at the start, should an
// earlier run have died in between). ctest runs this test alone, so no other
// test sees the class missing.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "extract/MemberAddresses.h"
#include "regex/RegexObject.h"
#include "regex/builtin/BuiltInRegExp.h"
#include "tests/support/MessageBoxSpy.h"

namespace {

constexpr char kClassIdKey[] = "VBScript.RegExp\\CLSID";
constexpr char kSystemClassId[] = "{3F4DACA4-160D-11D2-A8E9-00104B365C9F}";
constexpr char kMissingClassId[] = "{5C6D7E8F-0000-4000-8000-00000000BAD0}";

void SetRegisteredClassId(const char* classId) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, kClassIdKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
    RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(classId),
                   static_cast<DWORD>(strlen(classId) + 1));
    RegCloseKey(key);
}

class SystemRegExpMissing {
public:
    SystemRegExpMissing() { SetRegisteredClassId(kMissingClassId); }
    ~SystemRegExpMissing() { SetRegisteredClassId(kSystemClassId); }
    SystemRegExpMissing(const SystemRegExpMissing&) = delete;
    SystemRegExpMissing& operator=(const SystemRegExpMissing&) = delete;
};

// Puts the system registration back before anything runs.
const bool registrationRestored = (SetRegisteredClassId(kSystemClassId), true);

bool SystemClassCreatable() {
    const ScopedCoInit com;
    CLSID clsid;
    if (FAILED(CLSIDFromProgID(L"VBScript.RegExp", &clsid))) return false;
    IDispatch* object = nullptr;
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_SERVER, IID_IDispatch, reinterpret_cast<void**>(&object))))
        return false;
    object->Release();
    return true;
}

TEST(SystemRegExpMissing, ExtractionRunsOnTheBuiltInEngine) {
    ASSERT_TRUE(SystemClassCreatable());
    std::string page;
    for (int i = 0; i < 500; ++i) page += "昵称(" + std::to_string(70000 + i) + ") ";
    std::string withSystem;
    ExtractMemberAddresses(page.c_str(), [&](const Text& line) { withSystem.append(line.View()); });

    const SystemRegExpMissing missing;
    ASSERT_FALSE(SystemClassCreatable()) << "the class must really be gone for this test";
    MessageBoxSpy spy;
    std::string withBuiltIn;
    const long before = BuiltInObjectCount();
    long during = 0;
    const int32_t count = ExtractMemberAddresses(page.c_str(), [&](const Text& line) {
        withBuiltIn.append(line.View());
        during = BuiltInObjectCount();
    });
    EXPECT_EQ(count, 500);
    EXPECT_GT(during, before) << "the built-in engine did the work";
    EXPECT_EQ(withBuiltIn, withSystem);
    EXPECT_TRUE(spy.Seen().empty()) << "no failure message";
    EXPECT_EQ(BuiltInObjectCount(), before);
}

TEST(SystemRegExpMissing, InvalidPatternStillFails) {
    const SystemRegExpMissing missing;
    RegexObject regex;
    EXPECT_FALSE(regex.Create("(\\d+", "(1)"));
    EXPECT_EQ(regex.GetMatchCount(), 0);
}

}  // namespace
