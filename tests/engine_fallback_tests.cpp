// With the system's regular-expression class gone, the program keeps working
// on the built-in engine. The class is made to disappear for real: the
// registration of "VBScript.RegExp" in the test prefix names no class at all,
// as on a Windows without VBScript, and the value it had is put back at the
// end. ctest runs this test alone, so no other test sees the class missing.
// (A class id that parses but is registered nowhere would send COM looking
// for a server out of process, over RPC, which 32-bit Wine under qemu does
// not survive reliably.)
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "extract/ExtractClick.h"
#include "regex/RegexObject.h"
#include "regex/BuiltInRegExp.h"
#include "tests/support/MessageBoxSpy.h"

namespace {

constexpr wchar_t kClassIdKey[] = L"VBScript.RegExp\\CLSID";
constexpr wchar_t kMissingClassId[] = L"no class";

// The registered class id of "VBScript.RegExp"; empty when it cannot be read.
std::wstring RegisteredClassId() {
    wchar_t value[64] = {};
    DWORD size = sizeof value;
    if (RegGetValue(HKEY_CLASSES_ROOT, kClassIdKey, nullptr, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS) {
        return std::wstring();
    }
    return value;
}

bool SetRegisteredClassId(const std::wstring& classId) {
    return RegSetKeyValue(HKEY_CLASSES_ROOT, kClassIdKey, nullptr, REG_SZ, classId.c_str(),
                          static_cast<DWORD>((classId.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

// For one scope the registration points at a class that does not exist; the
// value it had is put back afterwards, whatever it was.
class SystemRegExpMissing {
public:
    SystemRegExpMissing() : saved_(RegisteredClassId()) {
        if (!saved_.empty()) SetRegisteredClassId(kMissingClassId);
    }
    ~SystemRegExpMissing() {
        if (!saved_.empty()) SetRegisteredClassId(saved_);
    }
    SystemRegExpMissing(const SystemRegExpMissing&) = delete;
    SystemRegExpMissing& operator=(const SystemRegExpMissing&) = delete;

private:
    std::wstring saved_;
};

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
    ASSERT_TRUE(SystemClassCreatable()) << "the system class must be there to begin with";
    ASSERT_NE(RegisteredClassId(), kMissingClassId) << "an earlier run left the registration broken";
    std::string page;
    for (int i = 0; i < 500; ++i) page += "昵称(" + std::to_string(70000 + i) + ") ";
    std::string withSystem;
    ExtractMemberAddresses(page.c_str(), [&](const Text& line) { withSystem.append(line.View()); });

    const SystemRegExpMissing missing;
    ASSERT_FALSE(SystemClassCreatable()) << "the class must really be gone for this test";
    MessageBoxSpy spy;
    std::string withBuiltIn;
    const long before = BuiltInObjectCount();
    {
        // The engine the extraction makes is the built-in one.
        RegexObject regex;
        ASSERT_TRUE(regex.Create("(\\(\\d+\\))", page.c_str(), false, false, true, true));
        EXPECT_GT(BuiltInObjectCount(), before) << "the built-in engine did the work";
        EXPECT_EQ(regex.GetMatchCount(), 500);
    }
    const int32_t count =
        ExtractMemberAddresses(page.c_str(), [&](const Text& line) { withBuiltIn.append(line.View()); });
    EXPECT_EQ(count, 500);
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
