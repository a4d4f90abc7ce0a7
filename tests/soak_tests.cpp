// Thousands of extractions in one process with the window alive: nothing may
// pile up - windows, GDI and USER objects, memory, COM initialisations, or
// objects of the built-in engine.
#include <windows.h>
#include <psapi.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "app/MainWindow.h"
#include "extract/MemberAddresses.h"
#include "regex/RegexObject.h"
#include "regex/builtin/BuiltInRegExp.h"
#include "tests/support/MessageBoxSpy.h"
#include "tests/support/WindowTesting.h"

namespace {

// Wine reports neither GDI and USER object counts nor private bytes (all 0),
// so the windows of the thread and the resident memory are counted as well:
// those bite under Wine too. On Windows all of them do.
struct Resources {
    DWORD userObjects, gdiObjects;
    int threadWindows;
    SIZE_T privateBytes, residentBytes;
};

BOOL CALLBACK CountWindow(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

Resources Measure() {
    PROCESS_MEMORY_COUNTERS_EX memory = {};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory);
    int windows = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&windows));
    return {GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS),
            windows, memory.PrivateUsage, memory.WorkingSetSize};
}

constexpr int kRounds = 10000;
constexpr SIZE_T kMemorySlack = 2 * 1024 * 1024;  // heap fragmentation, lazily touched pages

// Runs on a thread of its own that starts without COM, so that the thread's
// COM count can be checked at the end: a final CoInitialize answers S_OK only
// when every initialisation was undone.
TEST(Soak, TenThousandExtractionsWithTheWindowAlive) {
    std::string page, expected;
    for (int i = 0; i < 30; ++i) {
        page += "成员" + std::to_string(i) + "(" + std::to_string(880000 + i) + ") 2026/01/0" +
                std::to_string(1 + i % 9) + "\r\n";
        expected += std::to_string(880000 + i) + "@qq.com\r\n";
    }
    HRESULT finalInit = E_FAIL;
    std::thread([&] {
        OleInitialize(nullptr);
        {
            MessageBoxSpy spy;
            const std::unique_ptr<MainWindow> window = MainWindow::Create(GetModuleHandleA(nullptr));
            ASSERT_TRUE(window);
            RunQueuedMessages(*window);
            const HWND paste = window->Control(ControlName::Edit2), output = window->Control(ControlName::Edit3);
            SetTextOf(paste, page);
            Resources early{};
            for (int round = 1; round <= kRounds; ++round) {
                SetTextOf(output, "");
                SendMessageA(window->Control(ControlName::Button2), BM_CLICK, 0, 0);
                if (round % 500 == 0) RunQueuedMessages(*window);
                if (round == 100) early = Measure();
            }
            const Resources late = Measure();
            EXPECT_EQ(TextOf(output), expected);
            EXPECT_TRUE(spy.Seen().empty());
            EXPECT_EQ(late.userObjects, early.userObjects);
            EXPECT_EQ(late.gdiObjects, early.gdiObjects);
            EXPECT_EQ(late.threadWindows, early.threadWindows);
            EXPECT_LE(late.privateBytes, early.privateBytes + kMemorySlack);
            EXPECT_GT(late.residentBytes, 0u);
            EXPECT_LE(late.residentBytes, early.residentBytes + kMemorySlack)
                << "grew by " << (late.residentBytes - early.residentBytes) << " bytes";
        }
        OleUninitialize();
        finalInit = CoInitialize(nullptr);
        if (SUCCEEDED(finalInit)) CoUninitialize();
    }).join();
    EXPECT_EQ(finalInit, S_OK) << "every COM initialisation was undone";
}

TEST(Soak, TenThousandBuiltInEngineCyclesLeaveNoObject) {
    const long before = BuiltInObjectCount();
    Resources early{};
    for (int round = 1; round <= kRounds; ++round) {
        RegexObject regex(kBuiltInRegExpProgId);
        regex.Create("(\\(\\d+\\))", "甲(123)乙(456)", false, false, true, true);
        const RegexObject copy(regex);
        if (copy.GetSubMatchText(2, 1).View() != "(456)") FAIL() << "round " << round;
        if (round == 100) early = Measure();
    }
    EXPECT_EQ(BuiltInObjectCount(), before);
    const Resources late = Measure();
    EXPECT_LE(late.privateBytes, early.privateBytes + kMemorySlack);
    EXPECT_LE(late.residentBytes, early.residentBytes + kMemorySlack);
}

}  // namespace
