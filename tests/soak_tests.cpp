// Thousands of extractions in one process with the window alive: nothing may
// pile up - windows, GDI and USER objects, memory, COM initialisations, or
// objects of the built-in engine.
#include <windows.h>
#include <psapi.h>

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "app/MainWindow.h"
#include "extract/ExtractClick.h"
#include "regex/RegexObject.h"
#include "regex/BuiltInRegExp.h"
#include "tests/support/MessageBoxSpy.h"
#include "tests/support/WindowTesting.h"

namespace {

// What the process holds, as the platform reports it. Wine reports no GDI or
// USER object counts and no private bytes (they read 0 there); a counter that
// reads 0 at the start is not measured on this system, and the test says so
// instead of comparing zeros.
struct Counter {
    const char* name;
    SIZE_T value;
    SIZE_T slack;  // growth that is no leak (heap fragmentation, pages touched late)
};

BOOL CALLBACK CountWindow(HWND, LPARAM count) {
    ++*reinterpret_cast<SIZE_T*>(count);
    return TRUE;
}

constexpr SIZE_T kMemorySlack = 2 * 1024 * 1024;

std::vector<Counter> Measure() {
    PROCESS_MEMORY_COUNTERS_EX memory = {};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory);
    SIZE_T windows = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&windows));
    DWORD handles = 0;
    GetProcessHandleCount(GetCurrentProcess(), &handles);
    return {
        {"windows of the thread", windows, 0},
        {"kernel handles", handles, 0},
        {"USER objects", GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), 0},
        {"GDI objects", GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), 0},
        {"built-in engine objects", static_cast<SIZE_T>(BuiltInObjectCount()), 0},
        {"resident bytes", memory.WorkingSetSize, kMemorySlack},
        {"private bytes", memory.PrivateUsage, kMemorySlack},
    };
}

// Every counter the platform measures stays within its slack; the others are
// named as not measured. The resident memory must be measured, or the test
// proves nothing. (A count the program itself keeps, or windows that exist,
// is measured even at 0.)
void ExpectNoGrowth(const std::vector<Counter>& early, const std::vector<Counter>& late, bool windowsExist) {
    for (std::size_t i = 0; i < early.size(); ++i) {
        const std::string name = early[i].name;
        const bool ownCount = name == "built-in engine objects" || (name == "windows of the thread" && windowsExist);
        if (early[i].value == 0 && !ownCount) {
            std::cout << "[ not measured ] " << name << " (the platform reports 0)\n";
            EXPECT_NE(name, "resident bytes") << "no measure of memory: the test would prove nothing";
            continue;
        }
        EXPECT_LE(late[i].value, early[i].value + early[i].slack)
            << name << " grew from " << early[i].value << " to " << late[i].value;
    }
}

// The rounds: on the 32-bit build the tests run under an emulator that runs
// computing code several times slower, so it does a fifth of them there.
constexpr int kRounds = sizeof(void*) == 4 ? 2000 : 10000;

// Runs on a thread of its own that starts without COM, so that the thread's
// COM count can be checked at the end: a final CoInitialize answers S_OK only
// when every initialisation was undone.
TEST(Soak, ThousandsOfExtractionsWithTheWindowAlive) {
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
            const std::unique_ptr<MainWindow> window = MainWindow::Create(GetModuleHandle(nullptr));
            ASSERT_TRUE(window);
            RunQueuedMessages(*window);
            const HWND paste = window->Control(ControlName::PasteBox), output = window->Control(ControlName::OutputBox);
            SetTextOf(paste, page);
            std::vector<Counter> early;
            for (int round = 1; round <= kRounds; ++round) {
                SetTextOf(output, "");
                SendMessage(window->Control(ControlName::ExtractButton), BM_CLICK, 0, 0);
                if (round % 500 == 0) RunQueuedMessages(*window);
                if (round == 100) early = Measure();
            }
            EXPECT_EQ(TextOf(output), expected);
            EXPECT_TRUE(spy.Seen().empty());
            ExpectNoGrowth(early, Measure(), true);
        }
        OleUninitialize();
        finalInit = CoInitialize(nullptr);
        if (SUCCEEDED(finalInit)) CoUninitialize();
    }).join();
    EXPECT_EQ(finalInit, S_OK) << "every COM initialisation was undone";
}

TEST(Soak, ThousandsOfBuiltInEngineCyclesLeaveNoObject) {
    const long before = BuiltInObjectCount();
    std::vector<Counter> early;
    for (int round = 1; round <= kRounds; ++round) {
        RegexObject regex(kBuiltInRegExpProgId);
        regex.Create("(\\(\\d+\\))", "甲(123)乙(456)", false, false, true, true);
        const RegexObject copy(regex);
        if (copy.GetSubMatchText(2, 1).View() != "(456)") FAIL() << "round " << round;
        if (round == 100) early = Measure();
    }
    EXPECT_EQ(BuiltInObjectCount(), before);
    ExpectNoGrowth(early, Measure(), false);
}

}  // namespace
