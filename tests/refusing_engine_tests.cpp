// A pattern or option that did not reach the engine must not run. The engine
// here is a small automation class of the test's own, registered for real
// (its ProgID in the test prefix's class registry, its class object with COM),
// that refuses one named property and counts the runs. Like the fallback
// test, it runs only in the project's own Wine prefix.
#include <windows.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "extract/ExtractClick.h"
#include "regex/RegexObject.h"
#include "tests/support/MessageBoxSpy.h"
#include "win/DispatchObject.h"

namespace {

constexpr wchar_t kProgId[] = L"Velmora.Test.RefusingEngine";
constexpr char kProgIdNarrow[] = "Velmora.Test.RefusingEngine";
constexpr wchar_t kClassIdText[] = L"{6B0E1D52-7A2C-4C1B-9E43-0D5A7E11C0DE}";

std::wstring refusedMember;  // the property whose writes fail
std::atomic<int> executeCalls{0};

enum Member : DISPID { kPattern = 1, kIgnoreCase, kGlobal, kMultiline, kExecute, kCount };

const MemberName kNames[] = {{L"Pattern", kPattern}, {L"IgnoreCase", kIgnoreCase}, {L"Global", kGlobal},
                             {L"Multiline", kMultiline}, {L"Execute", kExecute}, {L"Count", kCount}};

// An engine that answers every member the regular-expression object writes,
// except the refused one; Execute gives an empty collection (itself).
class RefusingEngine final : public DispatchObject {
public:
    RefusingEngine() : DispatchObject(kNames) {}

protected:
    HRESULT Call(DISPID id, WORD flags, const DISPPARAMS&, VARIANT* result) override {
        if (flags & DISPATCH_PROPERTYPUT) {
            for (const MemberName& n : kNames) {
                if (n.id == id && refusedMember == n.name) return E_FAIL;
            }
            return S_OK;
        }
        if (id == kExecute) {
            ++executeCalls;
            AddRef();
            return ReturnObject(this, result);
        }
        if (id == kCount) return ReturnInt(0, result);
        return DISP_E_MEMBERNOTFOUND;
    }
};

class Factory : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (riid == IID_IUnknown || riid == IID_IClassFactory) {
            *out = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }  // a static object
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** out) override {
        if (outer) return CLASS_E_NOAGGREGATION;
        auto* engine = new RefusingEngine();
        const HRESULT hr = engine->QueryInterface(riid, out);
        engine->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

// The class registered for the fixture's lifetime: ProgID -> class id in the
// registry, class id -> factory with COM.
class RefusingEngineRegistered : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(com_));
        const std::wstring key = std::wstring(kProgId) + L"\\CLSID";
        ASSERT_EQ(RegSetKeyValue(HKEY_CLASSES_ROOT, key.c_str(), nullptr, REG_SZ, kClassIdText,
                                 static_cast<DWORD>(sizeof kClassIdText)),
                  ERROR_SUCCESS);
        CLSID id, found;
        ASSERT_EQ(CLSIDFromString(kClassIdText, &id), S_OK);
        ASSERT_EQ(CLSIDFromProgID(kProgId, &found), S_OK);
        ASSERT_EQ(CoRegisterClassObject(id, &factory_, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie_), S_OK);
        executeCalls = 0;
    }
    void TearDown() override {
        if (cookie_) CoRevokeClassObject(cookie_);
        RegDeleteTree(HKEY_CLASSES_ROOT, kProgId);
    }
    HRESULT com_ = CoInitialize(nullptr);
    Factory factory_;
    DWORD cookie_ = 0;
};

TEST_F(RefusingEngineRegistered, NothingRunsWhenAPropertyIsRefused) {
    struct Case { const char* name; const wchar_t* refused; bool created; int runs; };
    const Case cases[] = {
        {"nothing refused: the run happens", L"", true, 1},
        {"pattern refused", L"Pattern", false, 0},
        {"IgnoreCase refused", L"IgnoreCase", false, 0},
        {"Multiline refused", L"Multiline", false, 0},
        {"Global refused", L"Global", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        refusedMember = c.refused;
        executeCalls = 0;
        RegexObject regex(kProgIdNarrow);
        EXPECT_EQ(regex.Create("(\\(\\d+\\))", "(1)", false, false, true, true), c.created);
        EXPECT_EQ(executeCalls.load(), c.runs);
        EXPECT_EQ(regex.GetMatchCount(), 0);
    }
}

TEST_F(RefusingEngineRegistered, RefusedPatternIsReportedAsTheExpressionFailure) {
    MessageBoxSpy spy;
    refusedMember = L"Pattern";
    std::string lines;
    EXPECT_EQ(ExtractMemberAddresses("(12345)(23456)", [&](const Text& line) { lines.append(line.View()); }, kProgIdNarrow),
              0);
    EXPECT_EQ(lines, "");
    EXPECT_EQ(executeCalls.load(), 0);
    ASSERT_EQ(spy.Seen().size(), 1u);
    EXPECT_EQ(spy.Seen()[0].text, "正则创建失败，请检查正则表达式语句是否有误！");
    EXPECT_TRUE(spy.Seen()[0].stopIcon);
}

}  // namespace
