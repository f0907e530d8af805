// The quarantine store: what it keeps comes back byte for byte with its time, it never
// overwrites a different file, purge goes by age, and a damaged index is refused by
// every operation and left exactly as it was.
#include "platform/Clock.h"
#include "platform/ProgramDir.h"
#include "scanner/Quarantine.h"
#include "store/FileBytes.h"

#include "tests/kit/ScratchDir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

const char TestKey[] = "dGVzdCBrZXkgb2YgdGhlIHN1aXRl";

struct tm Day(int day)
{
    struct tm t = {};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = day;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return t;
}

void Write(const std::string& path, const std::string& bytes)
{
    ASSERT_TRUE(ReplaceFileBytes(path.c_str(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()))
        << path;
}

std::string Read(const std::string& path)
{
    std::vector<unsigned char> bytes;
    if (!ReadFileBytes(path.c_str(), bytes))
        return "<unreadable>";
    return std::string(bytes.begin(), bytes.end());
}

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string AllBytes()
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    return bytes + bytes;
}

class Quarantine : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SetProgramDir(dir.Path().c_str()));
        Write(dir.File("KWZMain.ini"), std::string("[Install]\r\nSealKeyText=") + TestKey + "\r\n");
        CreateDirectoryA(dir.File("victim").c_str(), nullptr);
        SetTestClock([this]() { return Day(today); }, nullptr);
    }
    void TearDown() override { SetTestClock(nullptr, nullptr); }

    // Plants a file, keeps it and deletes it, as a cure does.
    int KeepAndDelete(const std::string& name, const std::string& bytes, int inputNo)
    {
        std::string path = dir.File("victim\\" + name);
        Write(path, bytes);
        EXPECT_EQ(CQuarantine::Done, quarantine.Keep(path, inputNo));
        EXPECT_TRUE(DeleteFileA(path.c_str()));
        std::vector<QuarantineEntry> entries;
        EXPECT_EQ(CQuarantine::Done, quarantine.List(entries));
        return entries.empty() ? 0 : entries.back().number;
    }

    ScratchDir dir;
    int today = 1;
    CQuarantine quarantine;
};

TEST_F(Quarantine, AKeptFileComesBackByteForByteWithItsTimeAndIsForgotten)
{
    std::string path = dir.File("victim\\all.bin");
    Write(path, AllBytes());
    FILETIME old = {0x12345600, 0x01D00000};
    HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    ASSERT_TRUE(SetFileTime(file, nullptr, nullptr, &old));
    CloseHandle(file);

    ASSERT_EQ(CQuarantine::Done, quarantine.Keep(path, 112));
    ASSERT_TRUE(DeleteFileA(path.c_str()));
    std::vector<QuarantineEntry> entries;
    ASSERT_EQ(CQuarantine::Done, quarantine.List(entries));
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ(path, entries[0].path);
    EXPECT_EQ(512, entries[0].size);
    EXPECT_EQ(112, entries[0].inputNo);
    EXPECT_EQ("2026-12-01 12:00:00", entries[0].quarantined);
    std::string container = quarantine.Folder() + "\\" + entries[0].container;
    EXPECT_TRUE(Exists(container));
    EXPECT_NE(AllBytes(), Read(container)) << "the copy is sealed, not plain";

    // Into a folder that has gone too.
    RemoveDirectoryA(dir.File("victim").c_str());
    QuarantineEntry restored;
    ASSERT_EQ(CQuarantine::Done, quarantine.Restore(entries[0].number, restored));
    EXPECT_EQ(AllBytes(), Read(path));
    WIN32_FILE_ATTRIBUTE_DATA data;
    ASSERT_TRUE(GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data));
    EXPECT_EQ(old.dwLowDateTime, data.ftLastWriteTime.dwLowDateTime);
    EXPECT_EQ(old.dwHighDateTime, data.ftLastWriteTime.dwHighDateTime);
    EXPECT_EQ(0u, data.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY));

    ASSERT_EQ(CQuarantine::Done, quarantine.List(entries));
    EXPECT_TRUE(entries.empty());
    EXPECT_FALSE(Exists(container));
    EXPECT_EQ(CQuarantine::NoSuchEntry, quarantine.Restore(restored.number, restored));
}

TEST_F(Quarantine, RestoreNeverOverwritesADifferentFile)
{
    int number = KeepAndDelete("a.exe", "the original", 7);
    std::string path = dir.File("victim\\a.exe");
    Write(path, "something else");
    QuarantineEntry restored;
    EXPECT_EQ(CQuarantine::Occupied, quarantine.Restore(number, restored));
    EXPECT_EQ("something else", Read(path));
    std::vector<QuarantineEntry> entries;
    ASSERT_EQ(CQuarantine::Done, quarantine.List(entries));
    EXPECT_EQ(1u, entries.size()) << "the copy stays";

    // The same bytes already there: it is back, and the copy goes.
    Write(path, "the original");
    EXPECT_EQ(CQuarantine::Done, quarantine.Restore(number, restored));
    EXPECT_EQ("the original", Read(path));
    ASSERT_EQ(CQuarantine::Done, quarantine.List(entries));
    EXPECT_TRUE(entries.empty());
}

TEST_F(Quarantine, PurgeGoesByAgeThenTakesEverything)
{
    today = 1;
    KeepAndDelete("old.bin", "old", 1);
    today = 10;
    KeepAndDelete("new.bin", "new", 2);
    today = 12;
    std::vector<QuarantineEntry> removed;
    ASSERT_EQ(CQuarantine::Done, quarantine.Purge(5, removed));
    ASSERT_EQ(1u, removed.size());
    EXPECT_EQ(dir.File("victim\\old.bin"), removed[0].path);
    EXPECT_FALSE(Exists(quarantine.Folder() + "\\" + removed[0].container));
    std::vector<QuarantineEntry> entries;
    ASSERT_EQ(CQuarantine::Done, quarantine.List(entries));
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ(dir.File("victim\\new.bin"), entries[0].path);

    ASSERT_EQ(CQuarantine::Done, quarantine.Purge(-1, removed));
    ASSERT_EQ(1u, removed.size());
    ASSERT_EQ(CQuarantine::Done, quarantine.List(entries));
    EXPECT_TRUE(entries.empty());
    EXPECT_FALSE(Exists(quarantine.Folder() + "\\" + removed[0].container));
}

TEST_F(Quarantine, ADamagedIndexIsRefusedByEveryOperationAndNothingIsLost)
{
    int number = KeepAndDelete("kept.bin", "kept bytes", 3);
    std::vector<QuarantineEntry> entries;
    ASSERT_EQ(CQuarantine::Done, quarantine.List(entries));
    std::string container = quarantine.Folder() + "\\" + entries[0].container;
    std::string containerBytes = Read(container);

    const std::string damages[] = {
        "not a container",                       // not enciphered at all
        Read(container).substr(0, 20),           // a container cut short
        Read(quarantine.IndexPath()).substr(8),  // an index missing its start
    };
    for (const std::string& damage : damages)
    {
        Write(quarantine.IndexPath(), damage);
        std::string next = dir.File("victim\\next.bin");
        Write(next, "next");
        EXPECT_EQ(CQuarantine::Damaged, quarantine.Keep(next, 4));
        EXPECT_EQ(CQuarantine::Damaged, quarantine.List(entries));
        QuarantineEntry restored;
        EXPECT_EQ(CQuarantine::Damaged, quarantine.Restore(number, restored));
        std::vector<QuarantineEntry> removed;
        EXPECT_EQ(CQuarantine::Damaged, quarantine.Purge(-1, removed));
        EXPECT_EQ(damage, Read(quarantine.IndexPath()));
        EXPECT_EQ(containerBytes, Read(container));
        EXPECT_FALSE(Exists(dir.File("victim\\kept.bin")));
        EXPECT_NE(std::string::npos, quarantine.Describe(CQuarantine::Damaged).find("index"));
        EXPECT_NE(std::string::npos, quarantine.Describe(CQuarantine::Damaged).find("damaged"));
    }
}

TEST_F(Quarantine, AQuarantineThatCannotBeWrittenChangesNothing)
{
    // A file where the backup folder belongs: no folder, no copy, no index.
    Write(dir.File("SystemBackup"), "in the way");
    std::string path = dir.File("victim\\a.bin");
    Write(path, "bytes");
    EXPECT_EQ(CQuarantine::NotWritten, quarantine.Keep(path, 1));
    EXPECT_EQ("bytes", Read(path));
    EXPECT_EQ("in the way", Read(dir.File("SystemBackup")));
    // A path that is not there is no file to keep.
    EXPECT_EQ(CQuarantine::NotWritten, quarantine.Keep(dir.File("victim\\none.bin"), 1));
}

TEST_F(Quarantine, NoInstallationFolderNoQuarantineFolder)
{
    // Formed at each call, never "\\SystemBackup" below the current drive's root.
    EXPECT_EQ(dir.Path() + "\\SystemBackup\\Quarantine", quarantine.Folder());
    ASSERT_TRUE(SetProgramDir(""));
    EXPECT_EQ("", quarantine.Folder());
    EXPECT_EQ("", CQuarantine().Folder());
    ASSERT_TRUE(SetProgramDir(dir.Path().c_str()));
}

}  // namespace
