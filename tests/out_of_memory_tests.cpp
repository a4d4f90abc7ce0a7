// Running out of memory at any step of a user action. This executable replaces
// the global allocator with one that can be told to fail the n-th allocation
// from now on, and watches the OLE allocator (BSTRs, safe arrays, the system
// class's results) through a malloc spy that can do the same; each test walks
// n over every allocation the action makes, so every step of it runs out of
// memory once. No exception may cross the window procedure or a COM method,
// the user is told, and no box changes.
#include <windows.h>
#include <objidl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "app/HandlerGuard.h"
#include "app/MainWindow.h"
#include "extract/ExtractClick.h"
#include "regex/BuiltInRegExp.h"
#include "tests/support/MessageBoxSpy.h"
#include "tests/support/WindowTesting.h"

namespace {

// A countdown to the one allocation that fails: -1 when nothing is to fail.
struct Countdown {
    long before = -1;
    bool failed = false;
    // Whether the allocation being made now is the one to fail.
    bool FailNow() {
        if (before < 0 || MessageBoxSpy::Reading()) return false;
        if (before-- > 0) return false;
        failed = true;  // one failure only: the program must be able to go on afterwards
        return true;
    }
};

// Fails the n-th allocation (0-based) of one allocator from now on, for one scope.
template <Countdown& countdown>
class FailureOf {
public:
    explicit FailureOf(long n) {
        countdown.failed = false;
        countdown.before = n;
    }
    ~FailureOf() { countdown.before = -1; }
    FailureOf(const FailureOf&) = delete;
    FailureOf& operator=(const FailureOf&) = delete;
    static bool Happened() { return countdown.failed; }
};

Countdown cppAllocations;
Countdown oleAllocations;
bool FailThisAllocation() { return cppAllocations.FailNow(); }

// The C++ allocator (operator new, below) and the OLE allocator.
using AllocationFailure = FailureOf<cppAllocations>;
using OleAllocationFailure = FailureOf<oleAllocations>;

// Watches the process's OLE allocator; PreAlloc answering 0 makes an
// allocation fail. Registered once, for the whole run (a spy can only be
// revoked once everything allocated under it is freed).
class FailingMallocSpy : public IMallocSpy {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (riid != IID_IUnknown && riid != IID_IMallocSpy) {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        *out = static_cast<IMallocSpy*>(this);
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }  // a static object
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    SIZE_T STDMETHODCALLTYPE PreAlloc(SIZE_T size) override {
        ++allocations_;
        return size > 0 && oleAllocations.FailNow() ? 0 : size;
    }
    void* STDMETHODCALLTYPE PostAlloc(void* actual) override { return actual; }
    void* STDMETHODCALLTYPE PreFree(void* request, BOOL) override { return request; }
    void STDMETHODCALLTYPE PostFree(BOOL) override {}
    SIZE_T STDMETHODCALLTYPE PreRealloc(void* request, SIZE_T size, void** newRequest, BOOL) override {
        *newRequest = request;
        return size;
    }
    void* STDMETHODCALLTYPE PostRealloc(void* actual, BOOL) override { return actual; }
    void* STDMETHODCALLTYPE PreGetSize(void* request, BOOL) override { return request; }
    SIZE_T STDMETHODCALLTYPE PostGetSize(SIZE_T size, BOOL) override { return size; }
    void* STDMETHODCALLTYPE PreDidAlloc(void* request, BOOL) override { return request; }
    int STDMETHODCALLTYPE PostDidAlloc(void*, BOOL, int actual) override { return actual; }
    void STDMETHODCALLTYPE PreHeapMinimize() override {}
    void STDMETHODCALLTYPE PostHeapMinimize() override {}

    // Registers the spy once; false when the OLE allocator cannot be watched.
    static bool Install() {
        static const bool installed = SUCCEEDED(CoRegisterMallocSpy(&instance_));
        return installed;
    }
    // How many allocations the spy has seen.
    static long Allocations() { return instance_.allocations_; }

private:
    long allocations_ = 0;
    static FailingMallocSpy instance_;
};
FailingMallocSpy FailingMallocSpy::instance_;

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

constexpr char kPage[] = "群成员 甲(12345) 管理员\r\n乙(45678) 成员\r\n";
constexpr char kBefore[] = "typed\r\n";
constexpr char kAfter[] = "typed\r\n12345@qq.com\r\n45678@qq.com\r\n";

// The largest number of allocations an action is walked over; an action that
// makes more fails the test instead of running forever.
constexpr long kMostSteps = 5000;

class ExtractionOutOfMemory : public MainWindowTest {
protected:
    // A press of the extract button: the window's own, which uses the
    // program's engine, or the same handler with the built-in engine, run as
    // the window runs its handlers.
    void PressExtract(const char* engine) {
        if (engine == kRegexEngineProgId) {
            PostMessage(Get(ControlName::ExtractButton), BM_CLICK, 0, 0);
            RunQueuedMessages(*window);
        } else {
            RunHandler(window->Handle(),
                       [&] { OnExtractClick(Get(ControlName::PasteBox), Get(ControlName::OutputBox), engine); });
        }
    }

    // Walks a press of the extract button with `engine` over every
    // allocation that `Failure` can make fail: each gives the memory message
    // and leaves both boxes as they were. Returns the number of steps.
    template <class Failure>
    long ExpectEveryStepChangesNothing(const char* engine) {
        MessageBoxSpy spy;
        const HWND paste = Get(ControlName::PasteBox), output = Get(ControlName::OutputBox);
        SetTextOf(paste, kPage);
        long steps = 0;
        for (;; ++steps) {
            if (steps >= kMostSteps) {
                ADD_FAILURE() << "more than " << kMostSteps << " allocations";
                break;
            }
            SetTextOf(output, kBefore);
            spy.Clear();
            bool happened = false;
            {
                const Failure failure(steps);
                PressExtract(engine);
                happened = Failure::Happened();
            }
            SCOPED_TRACE(steps);
            if (!window->Handle()) {
                ADD_FAILURE() << "the window is gone";
                break;
            }
            if (!happened) {
                EXPECT_EQ(TextOf(output), kAfter);
                EXPECT_TRUE(spy.Seen().empty());
                break;
            }
            EXPECT_EQ(TextOf(output), kBefore) << "nothing changed";
            EXPECT_EQ(TextOf(paste), kPage);
            if (spy.Seen().size() != 1u) {
                ADD_FAILURE() << spy.Seen().size() << " message boxes";
                continue;
            }
            EXPECT_EQ(spy.Seen()[0].text, "内存不足，未做任何更改！");
            EXPECT_TRUE(spy.Seen()[0].stopIcon);
        }
        return steps;
    }
};

const char* const kEngines[] = {kRegexEngineProgId, kBuiltInRegExpProgId};

TEST_F(ExtractionOutOfMemory, EveryCppAllocationChangesNothing) {
    for (const char* engine : kEngines) {
        SCOPED_TRACE(engine);
        EXPECT_GT(ExpectEveryStepChangesNothing<AllocationFailure>(engine), 5)
            << "the extraction allocates at several steps";
    }
}

// BSTRs, safe arrays and VARIANT conversions come from the OLE allocator, in
// the automation layer and in either engine: running out there is running
// out of memory too, never a pattern the user would have to check.
TEST_F(ExtractionOutOfMemory, EveryOleAllocationChangesNothing) {
    ASSERT_TRUE(FailingMallocSpy::Install());
    const long before = FailingMallocSpy::Allocations();
    SysFreeString(SysAllocString(L"seen"));
    ASSERT_GT(FailingMallocSpy::Allocations(), before)
        << "BSTRs must come from the watched allocator: run with OANOCACHE=1 (no BSTR cache)";
    for (const char* engine : kEngines) {
        SCOPED_TRACE(engine);
        EXPECT_GT(ExpectEveryStepChangesNothing<OleAllocationFailure>(engine), 5)
            << "the extraction makes several OLE allocations";
    }
}

TEST_F(MainWindowTest, CopyOutOfMemoryAtEveryStepIsTold) {
    MessageBoxSpy spy;
    const HWND output = Get(ControlName::OutputBox);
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
// or raises E_OUTOFMEMORY as an automation exception, as the system class
// raises its errors; nothing is thrown through Invoke.
TEST(BuiltInEngineOutOfMemory, InvokeAnswersAnHresult) {
    long steps = 0;
    for (;; ++steps) {
        ASSERT_LT(steps, kMostSteps);
        IDispatch* engine = nullptr;
        ASSERT_EQ(CreateBuiltInRegExp(&engine), S_OK);
        EXCEPINFO exception = {};
        const auto call = [&](const wchar_t* name, WORD flags, VARIANT* args, UINT count, VARIANT* result) {
            LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
            DISPID id = 0;
            EXPECT_EQ(engine->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
            DISPID put = DISPID_PROPERTYPUT;
            DISPPARAMS params = {args, (flags & DISPATCH_PROPERTYPUT) ? &put : nullptr, count,
                                 (flags & DISPATCH_PROPERTYPUT) ? 1u : 0u};
            exception = EXCEPINFO{};
            return engine->Invoke(id, IID_NULL, 0, flags, &params, result, &exception, nullptr);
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
        EXPECT_EQ(last, DISP_E_EXCEPTION);
        EXPECT_EQ(exception.scode, E_OUTOFMEMORY);
        VariantClear(&result);
        engine->Release();
    }
    EXPECT_GT(steps, 1);
    EXPECT_EQ(BuiltInObjectCount(), 0) << "nothing leaked on the failed calls";
}

}  // namespace
