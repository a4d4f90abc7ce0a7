// The environment every other test relies on: a wrong one fails here, loudly.
#include <windows.h>

#include <gtest/gtest.h>

TEST(Platform, AnsiCodePageIs936) {
    EXPECT_EQ(GetACP(), 936u) << "run under wine64 with LC_ALL=zh_CN.UTF-8";
}

TEST(Platform, CodePage936RoundTripsChinese) {
    const char text[] = "信息：";  // code page 936 bytes from the compiler
    wchar_t wide[8] = {};
    ASSERT_EQ(MultiByteToWideChar(936, 0, text, -1, wide, 8), 4);
    EXPECT_EQ(wide[0], 0x4FE1);
    EXPECT_EQ(wide[1], 0x606F);
    EXPECT_EQ(wide[2], 0xFF1A);
}
