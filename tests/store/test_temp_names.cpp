/*
 * Checks the temp-file name generators against a frozen test clock and the cache folder, and
 * checks FileExists. SetUp installs a clock whose calendar fields and tick count never change, so
 * every call inside a test sees the same second and the same tick. Touch creates empty files under
 * generated names, which makes the next call step around a name that is taken. TearDown deletes
 * every file Touch made and removes the test clock. The fixture keeps the cache folder path that
 * the generated names are checked to start with.
 */
#include "platform/Clock.h"
#include "platform/FileExists.h"
#include "platform/ShellFolders.h"
#include "store/TempNames.h"

#include "tests/kit/ScratchDir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

class TempNames : public testing::Test
{
protected:
    void SetUp() override
    {
        // The first lambda fixes the calendar fields the time-based name is built from, and the
        // second fixes the tick count; because the tick never changes, repeated random names come
        // out identical while their file is free.
        SetTestClock(
            [] {
                struct tm t = {};
                t.tm_year = 2026 - 1900;
                t.tm_mon = 11;
                t.tm_mday = 15;
                t.tm_hour = 5;
                t.tm_min = 7;
                t.tm_sec = 9;
                return t;
            },
            [] { return static_cast<DWORD>(123456); });
        cache = InternetCacheFolder();
        ASSERT_FALSE(cache.empty());
        // The result is ignored because the call fails when the folder already exists, which is
        // the usual case.
        CreateDirectoryA(cache.c_str(), nullptr);
    }
    void TearDown() override
    {
        for (const std::string& path : made)
            DeleteFileA(path.c_str());
        SetTestClock(nullptr, nullptr);
    }
    void Touch(const std::string& path)
    {
        // CREATE_ALWAYS leaves an empty file, replacing any existing one; the path is recorded
        // only after the handle check passes, since a failed ASSERT returns early.
        HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, h) << path;
        CloseHandle(h);
        made.push_back(path);
    }

    std::string cache;
    std::vector<std::string> made;
};

}  // namespace

TEST_F(TempNames, TimeNameUsesSecondsHourDayMonthMinute)
{
    char name[MAX_PATH];
    MakeTimeTempName(name);
    // 0905151207 is seconds 09, hour 05, day 15, month 12 (tm_mon 11 counts from zero) and minute
    // 07, in that order.
    EXPECT_EQ(cache + "\\0905151207.gdb", name);
    // A second call in the same second must not hand out a name in use.
    Touch(name);
    char second[MAX_PATH];
    MakeTimeTempName(second);
    // With the plain name taken, _1 is inserted before the extension.
    EXPECT_EQ(cache + "\\0905151207_1.gdb", second);
}

TEST_F(TempNames, RandomNameHasDigitsZeroToEight)
{
    for (int digits : {1, 10, 11})
    {
        std::string path = MakeRandomTempName(digits);
        // Each name is the cache folder, a backslash, the digits and .gdb, so its length is digits
        // plus 4.
        ASSERT_EQ(0u, path.find(cache + "\\")) << path;
        std::string name = path.substr(cache.size() + 1);
        ASSERT_EQ(static_cast<size_t>(digits) + 4, name.size()) << name;
        EXPECT_EQ(".gdb", name.substr(digits));
        for (int i = 0; i < digits; ++i)
            EXPECT_TRUE(name[i] >= '0' && name[i] <= '8') << name;
    }
}

TEST_F(TempNames, RandomNameInSameTickAvoidsExistingFile)
{
    std::string first = MakeRandomTempName(10);
    EXPECT_EQ(first, MakeRandomTempName(10)) << "same tick, same digits while the name is free";
    Touch(first);
    std::string second = MakeRandomTempName(10);
    EXPECT_NE(first, second);
    // Stepping around the taken name changes the digits but not their count.
    EXPECT_EQ(first.size(), second.size());
}

TEST(FileExists, FilesOnly)
{
    ScratchDir dir;
    std::string file = dir.File("f.txt");
    HANDLE h = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    CloseHandle(h);
    EXPECT_TRUE(FileExists(file.c_str()));
    // A directory does not count as a file, and neither does a path that does not exist.
    EXPECT_FALSE(FileExists(dir.Path().c_str()));
    EXPECT_FALSE(FileExists(dir.File("missing").c_str()));
}
