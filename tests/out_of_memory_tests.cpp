// Running out of memory at any step of a user action. This executable replaces
// the global allocator with one that can be told to fail the n-th allocation
// from now on; each test walks n over every allocation the action makes, so
// every step of it runs out of memory once. No exception may cross the window
// procedure or a COM method, the user is told, and no box changes.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "app/MainWindow.h"
#include "extract/MemberAddresses.h"
#include "regex/BuiltInRegExp.h"
#include "tests/support/MessageBoxSpy.h"
#include "tests/support/WindowTesting.h"

namespace {

// Counts down to the allocation that fails; -1 when nothing is to fail.
long allocationsBeforeFailure = -1;
bool failed = false;

bool FailThisAllocation() {
    if (allocationsBeforeFailure < 0 || MessageBoxSpy::Reading()) return false;
    if (allocationsBeforeFailure-- > 0) return false;
    failed = true;  // one failure only: the program must be able to go on afterwards
    return true;
}

// Fails the n-th allocation (0-based) from now on, for one scope.
class AllocationFailure {
public:
    explicit AllocationFailure(long n) {
        failed = false;
        allocationsBeforeFailure = n;
    }
    ~AllocationFailure() { allocationsBeforeFailure = -1; }
    AllocationFailure(const AllocationFailure&) = delete;
    AllocationFailure& operator=(const AllocationFailure&) = delete;
    static bool Happened() { return failed; }
};

void* Allocate(std::size_t size) {
    if (FailThisAllocation()) throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (FailThisAllocation()) return nullptr;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr char kPage[] = "群成员 甲(123) 管理员\r\n乙(456) 成员\r\n";
constexpr char kBefore[] = "typed\r\n";
constexpr char kAfter[] = "typed\r\n123@qq.com\r\n456@qq.com\r\n";

// The largest number of allocations an action is walked over; an action that
// makes more fails the test instead of running forever.
constexpr long kMostSteps = 5000;

TEST_F(MainWindowTest, ExtractionOutOfMemoryAtEveryStepChangesNothing) {
    MessageBoxSpy spy;
    const HWND paste = Get(ControlName::Edit2), output = Get(ControlName::Edit3);
    SetTextOf(paste, kPage);
    long steps = 0;
    for (;; ++steps) {
        ASSERT_LT(steps, kMostSteps);
        SetTextOf(output, kBefore);
        spy.Clear();
        bool happened = false;
        {
            const AllocationFailure failure(steps);
            PostMessage(Get(ControlName::Button2), BM_CLICK, 0, 0);
            RunQueuedMessages(*window);
            happened = AllocationFailure::Happened();
        }
        SCOPED_TRACE(steps);
        ASSERT_TRUE(window->Handle()) << "the window survived";
        if (!happened) {
            EXPECT_EQ(TextOf(output), kAfter);
            EXPECT_TRUE(spy.Seen().empty());
            break;
        }
        EXPECT_EQ(TextOf(output), kBefore) << "nothing changed";
        EXPECT_EQ(TextOf(paste), kPage);
        ASSERT_EQ(spy.Seen().size(), 1u);
        EXPECT_EQ(spy.Seen()[0].text, "内存不足，未做任何更改！");
        EXPECT_TRUE(spy.Seen()[0].stopIcon);
    }
    EXPECT_GT(steps, 5) << "the extraction allocates at several steps";
}

TEST_F(MainWindowTest, CopyOutOfMemoryAtEveryStepIsTold) {
    MessageBoxSpy spy;
    const HWND output = Get(ControlName::Edit3);
    SetTextOf(output, kAfter);
    long steps = 0;
    for (;; ++steps) {
        ASSERT_LT(steps, kMostSteps);
        PutTextOnClipboard("former content");
        spy.Clear();
        bool happened = false;
        {
            const AllocationFailure failure(steps);
            PostDoubleClick(output, 5, 5);
            RunQueuedMessages(*window);
            happened = AllocationFailure::Happened();
        }
        SCOPED_TRACE(steps);
        ASSERT_TRUE(window->Handle());
        EXPECT_EQ(TextOf(output), kAfter);
        ASSERT_FALSE(spy.Seen().empty());
        if (!happened) {
            EXPECT_EQ(spy.Seen()[0].text, "复制成功！");
            break;
        }
        EXPECT_EQ(spy.Seen()[0].text, "内存不足，未做任何更改！");
    }
    EXPECT_GT(steps, 1);
}

// The built-in engine's COM methods, driven directly: each call either works
// or answers E_OUTOFMEMORY; nothing is thrown through Invoke.
TEST(BuiltInEngineOutOfMemory, InvokeAnswersAnHresult) {
    long steps = 0;
    for (;; ++steps) {
        ASSERT_LT(steps, kMostSteps);
        IDispatch* engine = nullptr;
        ASSERT_EQ(CreateBuiltInRegExp(&engine), S_OK);
        const auto call = [&](const wchar_t* name, WORD flags, VARIANT* args, UINT count, VARIANT* result) {
            LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
            DISPID id = 0;
            EXPECT_EQ(engine->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
            DISPID put = DISPID_PROPERTYPUT;
            DISPPARAMS params = {args, (flags & DISPATCH_PROPERTYPUT) ? &put : nullptr, count,
                                 (flags & DISPATCH_PROPERTYPUT) ? 1u : 0u};
            return engine->Invoke(id, IID_NULL, 0, flags, &params, result, nullptr, nullptr);
        };
        bool happened = false;
        HRESULT last = S_OK;
        VARIANT result;
        VariantInit(&result);
        {
            const AllocationFailure failure(steps);
            VARIANT arg;
            VariantInit(&arg);
            V_VT(&arg) = VT_BSTR;
            V_BSTR(&arg) = SysAllocString(L"(\\(\\d+\\))");
            last = call(L"Pattern", DISPATCH_PROPERTYPUT, &arg, 1, nullptr);
            VariantClear(&arg);
            if (SUCCEEDED(last)) {
                V_VT(&arg) = VT_BSTR;
                V_BSTR(&arg) = SysAllocString(L"\x7532(123)\x4E59(456)");
                last = call(L"Execute", DISPATCH_METHOD, &arg, 1, &result);
                VariantClear(&arg);
            }
            happened = AllocationFailure::Happened();
        }
        SCOPED_TRACE(steps);
        if (!happened) {
            EXPECT_EQ(last, S_OK);
            EXPECT_EQ(V_VT(&result), VT_DISPATCH);
            VariantClear(&result);
            engine->Release();
            break;
        }
        EXPECT_EQ(last, E_OUTOFMEMORY);
        VariantClear(&result);
        engine->Release();
    }
    EXPECT_GT(steps, 1);
    EXPECT_EQ(BuiltInObjectCount(), 0) << "nothing leaked on the failed calls";
}

}  // namespace
