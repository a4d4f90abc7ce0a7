// The environment every other test relies on: a wrong one fails here, loudly.
#include <windows.h>

#include <gtest/gtest.h>

TEST(Platform, AnsiCodePageIs936) {
    EXPECT_EQ(GetACP(), 936u) << "run under wine64 with LC_ALL=zh_CN.UTF-8";
}

// The test run of each build really runs that build's code: the program file
// in memory is the machine type it was built for.
TEST(Platform, RunsTheBuildsOwnMachineCode) {
    const auto* base = reinterpret_cast<const unsigned char*>(GetModuleHandle(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
#ifdef _WIN64
    EXPECT_EQ(sizeof(void*), 8u);
    EXPECT_EQ(nt->FileHeader.Machine, IMAGE_FILE_MACHINE_AMD64);
#else
    EXPECT_EQ(sizeof(void*), 4u);
    EXPECT_EQ(nt->FileHeader.Machine, IMAGE_FILE_MACHINE_I386);
    // A 32-bit process on a 64-bit system: the release as users run it.
    BOOL wow64 = FALSE;
    ASSERT_TRUE(IsWow64Process(GetCurrentProcess(), &wow64));
    EXPECT_TRUE(wow64);
#endif
}
