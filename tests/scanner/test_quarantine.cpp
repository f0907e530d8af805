// The quarantine store: what it keeps comes back byte for byte with its time, it never
// overwrites a different file or writes through a link, purge goes by age, numbers are
// never reused, and an index that does not read (or holds a row of another form) is
// set aside as it is while a new one takes over.
#include "platform/Clock.h"
#include "platform/ProgramDir.h"
#include "scanner/Quarantine.h"
#include "store/DbConnection.h"
#include "store/DbStatement.h"
#include "store/FileBytes.h"
#include "store/SealedContainer.h"

#include "tests/kit/ScratchDir.h"
#include "tests/kit/Files.h"
#include "tests/kit/SealedDb.h"
#include "tests/kit/TestInstallation.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Tests CQuarantine. Keep seals a copy of a file into a numbered .xdb container in the quarantine
// folder and records it in a sealed index, which List, Restore, Purge and Tidy read. A restore or
// purge also removes the copy. The fixture builds a test installation in a ScratchDir, adds a
// victim folder, and replaces the clock with Day(today), noon on the given day of a fixed month,
// so tests set entry and purge dates through today. KeepAndDelete acts as a cure, and
// WriteRawIndex forges sealed index rows to check that foreign or damaged rows are set aside.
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

// Each byte value 0 to 255 in order, twice: 512 bytes, so the round trip covers zero and high
// bytes and the listed size must be 512.
std::string AllBytes()
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    return bytes + bytes;
}

// The member quarantine is built before SetUp lays out the installation and clock, so tests rely
// on it reading its folder and time at each call.
class Quarantine : public testing::Test
{
protected:
    void SetUp() override
    {
        MakeTestInstallation(dir.Path(), {});
        CreateDirectoryA(dir.File("victim").c_str(), nullptr);
        // The lambda reads today at every call, so changing today between Keep calls gives entries
        // different dates.
        SetTestClock([this]() { return Day(today); }, nullptr);
    }
    // Puts the real clock back so later tests are unaffected.
    void TearDown() override { SetTestClock(nullptr, nullptr); }

    // Plants a file, keeps it and deletes it, as a cure does.
    int KeepAndDelete(const std::string& name, const std::string& bytes, int inputNo)
    {
        std::string path = dir.File("victim\\" + name);
        WriteWholeFile(path, bytes);
        EXPECT_EQ(CQuarantine::Done, quarantine.Keep(path, inputNo));
        EXPECT_TRUE(DeleteFileA(path.c_str()));
        std::vector<QuarantineEntry> entries;
        EXPECT_EQ(CQuarantine::Done, quarantine.List(entries));
        // Returns 0 on an empty list, else the number of the last listed entry.
        return entries.empty() ? 0 : entries.back().number;
    }

    ScratchDir dir;
    // Day of the month for the test clock.
    int today = 1;
    CQuarantine quarantine;
};

TEST_F(Quarantine, AKeptFileComesBackByteForByteWithItsTimeAndIsForgotten)
{
    std::string path = dir.File("victim\\all.bin");
    WriteWholeFile(path, AllBytes());
    FILETIME old = {0x12345600, 0x01D00000};
    // FILE_WRITE_ATTRIBUTES suffices for SetFileTime; only the last-write time, the third
    // argument, is changed.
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
    // Day(1) as the quarantine formats its time.
    EXPECT_EQ("2026-12-01 12:00:00", entries[0].quarantined);
    std::string container = quarantine.Folder() + "\\" + entries[0].container;
    EXPECT_TRUE(FileExists(container));
    EXPECT_NE(AllBytes(), FileText(container)) << "the copy is sealed, not plain";

    // Into a folder that has gone too.
    RemoveDirectoryA(dir.File("victim").c_str());
    QuarantineEntry restored;
    ASSERT_EQ(CQuarantine::Done, quarantine.Restore(entries[0].number, restored));
    EXPECT_EQ(AllBytes(), FileText(path));
    WIN32_FILE_ATTRIBUTE_DATA data;
    ASSERT_TRUE(GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data));
    // The last-write time comes back exactly, and the file is neither hidden nor read-only.
    EXPECT_EQ(old.dwLowDateTime, data.ftLastWriteTime.dwLowDateTime);
    EXPECT_EQ(old.dwHighDateTime, data.ftLastWriteTime.dwHighDateTime);
    EXPECT_EQ(0u, data.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY));

    ASSERT_EQ(CQuarantine::Done, quarantine.List(entries));
    EXPECT_TRUE(entries.empty());
    EXPECT_FALSE(FileExists(container));
    // A done restore drops the entry and its container, so the same number is then unknown.
    EXPECT_EQ(CQuarantine::NoSuchEntry, quarantine.Restore(restored.number, restored));
}

TEST_F(Quarantine, RestoreNeverOverwritesADifferentFile)
{
    int number = KeepAndDelete("a.exe", "the original", 7);
    std::string path = dir.File("victim\\a.exe");
    WriteWholeFile(path, "something else");
    QuarantineEntry restored;
    // Different bytes at the target: Occupied, the existing file untouched, and the entry kept for
    // a later try.
    EXPECT_EQ(CQuarantine::Occupied, quarantine.Restore(number, restored));
    EXPECT_EQ("something else", FileText(path));
    std::vector<QuarantineEntry> entries;
    ASSERT_EQ(CQuarantine::Done, quarantine.List(entries));
    EXPECT_EQ(1u, entries.size()) << "the copy stays";

    // The same bytes already there: it is back, and the copy goes.
    WriteWholeFile(path, "the original");
    EXPECT_EQ(CQuarantine::Done, quarantine.Restore(number, restored));
    EXPECT_EQ("the original", FileText(path));
    ASSERT_EQ(CQuarantine::Done, quarantine.List(entries));
    EXPECT_TRUE(entries.empty());
}

TEST_F(Quarantine, PurgeGoesByAgeThenTakesEverything)
{
    // On day 12 a purge with age 5 removes only the entry from day 1 (11 days old), not the one
    // from day 10 (2 days old).
    today = 1;
    KeepAndDelete("old.bin", "old", 1);
    today = 10;
    KeepAndDelete("new.bin", "new", 2);
    today = 12;
    std::vector<QuarantineEntry> removed;
    ASSERT_EQ(CQuarantine::Done, quarantine.Purge(5, removed));
    ASSERT_EQ(1u, removed.size());
    EXPECT_EQ(dir.File("victim\\old.bin"), removed[0].path);
    EXPECT_FALSE(FileExists(quarantine.Folder() + "\\" + removed[0].container));
    std::vector<QuarantineEntry> entries;
    ASSERT_EQ(CQuarantine::Done, quarantine.List(entries));
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ(dir.File("victim\\new.bin"), entries[0].path);

    // A negative age removes every remaining entry.
    ASSERT_EQ(CQuarantine::Done, quarantine.Purge(-1, removed));
    ASSERT_EQ(1u, removed.size());
    ASSERT_EQ(CQuarantine::Done, quarantine.List(entries));
    EXPECT_TRUE(entries.empty());
    EXPECT_FALSE(FileExists(quarantine.Folder() + "\\" + removed[0].container));
}

TEST_F(Quarantine, ADamagedIndexIsSetAsideAndANewOneKeepsAndFindsTheOldCopies)
{
    int number = KeepAndDelete("kept.bin", "kept bytes", 3);
    std::vector<QuarantineEntry> entries;
    ASSERT_EQ(CQuarantine::Done, quarantine.List(entries));
    std::string container = quarantine.Folder() + "\\" + entries[0].container;
    std::string containerBytes = FileText(container);
    std::string goodIndex = FileText(quarantine.IndexPath());

    // Each damage overwrites the index; a new CQuarantine must set it aside on its first Keep and
    // start a fresh index.
    const std::string damages[] = {
        "not a container",        // not enciphered at all
        goodIndex.substr(0, 20),  // a container cut short
        goodIndex.substr(8),      // an index missing its start
    };
    size_t setAside = 0;
    for (const std::string& damage : damages)
    {
        WriteWholeFile(quarantine.IndexPath(), damage);
        std::string next = dir.File("victim\\next.bin");
        WriteWholeFile(next, "next");
        CQuarantine keeper;
        ASSERT_EQ(CQuarantine::Done, keeper.Keep(next, 4)) << damage.size();
        ASSERT_TRUE(DeleteFileA(next.c_str()));
        // Set aside byte for byte under a name of its own, never deleted.
        std::vector<std::string> aside = keeper.SetAsideIndexes();
        // Each pass adds exactly one set-aside file holding the damage byte for byte; the old
        // container is untouched.
        ASSERT_EQ(++setAside, aside.size());
        EXPECT_EQ(damage, FileText(keeper.JustSetAside()));
        EXPECT_EQ(containerBytes, FileText(container));

        // The new index holds the new copy and the old one it found beside it.
        ASSERT_EQ(CQuarantine::Done, quarantine.List(entries));
        // The rebuilt index recovers the earlier copy from its container, with its number, path
        // and size 10, the length of "kept bytes", and gives the new copy a higher number.
        ASSERT_EQ(2u, entries.size());
        EXPECT_EQ(number, entries[0].number);
        EXPECT_EQ(dir.File("victim\\kept.bin"), entries[0].path);
        EXPECT_EQ(10, entries[0].size);
        EXPECT_EQ(dir.File("victim\\next.bin"), entries[1].path);
        EXPECT_LT(number, entries[1].number);
        QuarantineEntry restored;
        ASSERT_EQ(CQuarantine::Done, quarantine.Restore(entries[1].number, restored));
        EXPECT_EQ("next", FileText(next));
        ASSERT_TRUE(DeleteFileA(next.c_str()));
        WriteWholeFile(quarantine.IndexPath(), damage);
    }
    // The index still holds the last damage, so this restore must again rebuild from the
    // containers before it finds the first copy.
    QuarantineEntry restored;
    ASSERT_EQ(CQuarantine::Done, quarantine.Restore(number, restored));
    EXPECT_EQ("kept bytes", FileText(dir.File("victim\\kept.bin")));
}

// An index whose one row is written raw, sealed as the quarantine seals it.
void WriteRawIndex(const std::string& indexPath, const std::string& plainPath, const std::string& path,
                   const std::string& container)
{
    // The plain database is rebuilt on each call and deleted after sealing, so only the sealed
    // index remains.
    DeleteFileA(plainPath.c_str());
    {
        CDbConnection db;
        db.Open(plainPath.c_str(), 0);
        db.ExecuteStatement("CREATE TABLE quarantine (number INTEGER PRIMARY KEY, path TEXT NOT NULL, size TEXT, "
                            "file_time TEXT, write_time TEXT, attributes TEXT, input_no INTEGER, container TEXT "
                            "NOT NULL, quarantined_at TEXT, quarantined TEXT);");
        // The row number is always 1, with size '4' and input number 5; only path and container
        // vary.
        CDbStatement insert = db.PrepareStatement(
            "INSERT INTO quarantine VALUES (1, ?, '4', '2026-12-01 12:00:00', '0', '32', 5, ?, '0', "
            "'2026-12-01 12:00:00');");
        insert.BindText(1, path.c_str());
        insert.BindText(2, container.c_str());
        insert.Execute();
    }
    ASSERT_TRUE(Seal(plainPath.c_str(), indexPath.c_str()));
    DeleteFileA(plainPath.c_str());
}

TEST_F(Quarantine, RowsNotOfTheQuarantinesOwnFormAreRefusedAsDamage)
{
    KeepAndDelete("first.bin", "first", 1);  // a real copy, 1.xdb, that a row can name
    std::string folder = quarantine.Folder();
    std::string copy = FileText(folder + "\\1.xdb");
    std::string ini = FileText(dir.File("KWZMain.ini"));
    struct Row
    {
        std::string path;
        std::string container;
    };
    const Row rows[] = {
        {dir.File("victim\\a.bin"), "..\\..\\KWZMain.ini"},  // a container outside the folder
        {dir.File("victim\\a.bin"), "..\\Quarantine\\1.xdb"},
        {dir.File("victim\\a.bin"), "01.xdb"},  // not its own number's name
        {dir.File("victim\\a.bin"), "2.xdb"},
        {"rel-restored.bin", "1.xdb"},  // a relative entry path
        {"C:rel-restored.bin", "1.xdb"},
        {dir.File("victim\\..\\..\\a.bin"), "1.xdb"},  // steps out
    };
    // Where a row of those would put its file.
    const std::string reached[] = {"rel-restored.bin", dir.File("..\\a.bin"), dir.File("victim\\a.bin")};
    // Counts the set-aside indexes already present, so each forged index must add exactly one.
    size_t setAside = quarantine.SetAsideIndexes().size();
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.path + " " + row.container);
        // Rewritten on every pass because a successful restore removes the copy.
        WriteWholeFile(folder + "\\1.xdb", copy);
        WriteRawIndex(quarantine.IndexPath(), dir.File("raw.plain"), row.path, row.container);
        QuarantineEntry restored;
        // The number may come back from the copy's own record, never from the row.
        if (quarantine.Restore(1, restored) == CQuarantine::Done)
        {
            // A restore that succeeds may use only the path recorded in the copy itself.
            EXPECT_EQ(dir.File("victim\\first.bin"), restored.path);
        }
        DeleteFileA(dir.File("victim\\first.bin").c_str());
        for (const std::string& path : reached)
            EXPECT_FALSE(FileExists(path)) << path;
        EXPECT_EQ(++setAside, quarantine.SetAsideIndexes().size());

        WriteWholeFile(folder + "\\1.xdb", copy);
        WriteRawIndex(quarantine.IndexPath(), dir.File("raw.plain"), row.path, row.container);
        std::vector<QuarantineEntry> removed;
        // A purge of a forged index also sets it aside; any entry it reports names its container
        // after its own number, and KWZMain.ini stays unchanged.
        EXPECT_EQ(CQuarantine::Done, quarantine.Purge(-1, removed));
        for (const QuarantineEntry& entry : removed)
            EXPECT_EQ(std::to_string(entry.number) + ".xdb", entry.container);
        EXPECT_EQ(ini, FileText(dir.File("KWZMain.ini")));
        EXPECT_EQ(++setAside, quarantine.SetAsideIndexes().size());
    }
}

TEST_F(Quarantine, EntryNumbersAreNeverHandedOutTwice)
{
    KeepAndDelete("a.bin", "a", 1);
    int second = KeepAndDelete("b.bin", "b", 1);
    QuarantineEntry restored;
    // Restoring frees number second, yet the next Keep still gets a larger one.
    ASSERT_EQ(CQuarantine::Done, quarantine.Restore(second, restored));
    int third = KeepAndDelete("c.bin", "c", 1);
    EXPECT_GT(third, second);
    // A retried restore of the old number finds nothing, not the new file.
    EXPECT_EQ(CQuarantine::NoSuchEntry, quarantine.Restore(second, restored));
    std::vector<QuarantineEntry> removed;
    ASSERT_EQ(CQuarantine::Done, quarantine.Purge(-1, removed));
    // Even after every entry is purged, numbers keep rising.
    EXPECT_GT(KeepAndDelete("d.bin", "d", 1), third);
}

TEST_F(Quarantine, ARestoreNeverFollowsALinkOnTheWay)
{
    // The Swapped folder comes from a separate set-up step under the user's home on the system
    // drive; the test asserts that it exists and does not create it.
    std::string linked = std::string(getenv("SystemDrive") ? getenv("SystemDrive") : "C:") +
                         (getenv("HOMEPATH") ? getenv("HOMEPATH") : "") + "\\KwzQuarantineLinks\\Swapped";
    ASSERT_TRUE(FileExists(linked)) << "links set-up step did not run";
    std::string path = linked + "\\evil.dll";
    WriteWholeFile(path, "malicious");
    ASSERT_EQ(CQuarantine::Done, quarantine.Keep(path, 9));
    ASSERT_TRUE(DeleteFileA(path.c_str()));
    std::vector<QuarantineEntry> entries;
    ASSERT_EQ(CQuarantine::Done, quarantine.List(entries));
    ASSERT_EQ(1u, entries.size());

    QuarantineEntry restored;
    // The restore stops with LinkOnTheWay, nothing is written, the copy stays, and Describe names
    // the link as the cause.
    EXPECT_EQ(CQuarantine::LinkOnTheWay, quarantine.Restore(entries[0].number, restored));
    EXPECT_FALSE(FileExists(path)) << "nothing written through the link";
    ASSERT_EQ(CQuarantine::Done, quarantine.List(entries));
    EXPECT_EQ(1u, entries.size()) << "the copy stays";
    EXPECT_NE(std::string::npos, quarantine.Describe(CQuarantine::LinkOnTheWay).find("link"));
}

TEST_F(Quarantine, AnUnusableKeyIsNamedAsTheCause)
{
    std::string path = dir.File("victim\\a.bin");
    WriteWholeFile(path, "bytes");
    // One install file without SealKeyText and one whose text is not base64 both give KeyUnusable,
    // with a description that names the setting rather than the disk.
    for (const char* ini : {"[Install]\r\n", "[Install]\r\nSealKeyText=not*base64\r\n"})
    {
        WriteWholeFile(dir.File("KWZMain.ini"), ini);
        EXPECT_EQ(CQuarantine::KeyUnusable, quarantine.Keep(path, 1)) << ini;
        EXPECT_NE(std::string::npos, quarantine.Describe(CQuarantine::KeyUnusable).find("SealKeyText"));
        EXPECT_EQ(std::string::npos, quarantine.Describe(CQuarantine::KeyUnusable).find("disk"));
    }
    // The file survives the failed Keep calls.
    EXPECT_EQ("bytes", FileText(path));
}

TEST_F(Quarantine, HousekeepingDeletesOnlyItsWorkingFilesAndTakesBackOrphanCopies)
{
    int number = KeepAndDelete("a.bin", "orphan bytes", 6);
    std::string folder = quarantine.Folder();
    std::vector<QuarantineEntry> entries;
    ASSERT_EQ(CQuarantine::Done, quarantine.List(entries));
    std::string copy = FileText(folder + "\\" + entries[0].container);
    // A crash after the seal and before the index: copies no entry names.
    WriteWholeFile(folder + "\\7.xdb", copy);
    // A container number in the folder that cannot be read as a container.
    WriteWholeFile(folder + "\\9.xdb", "not a container");
    // Names Tidy must treat as its own working files, listed next to near-misses that it must
    // keep.
    const char* const working[] = {"restore.tmp", "restore-0000abcd-00001234.tmp", "index.xdb.0000abcd01.tmp",
                                   "7.xdb.1234567801.tmp"};
    const char* const others[] = {"notes.tmp", "restore-x.tmp", "restore-0000abcd-00001234.tmp.txt", "readme.txt"};
    for (const char* name : working)
        WriteWholeFile(folder + "\\" + name, "working");
    for (const char* name : others)
        WriteWholeFile(folder + "\\" + name, "other");
    // A hidden working file is deleted all the same.
    SetFileAttributesA((folder + "\\restore.tmp").c_str(), FILE_ATTRIBUTE_HIDDEN);

    std::vector<std::string> unreadable;
    ASSERT_EQ(CQuarantine::Done, quarantine.Tidy(unreadable));
    for (const char* name : working)
        EXPECT_FALSE(FileExists(folder + "\\" + name)) << name;
    for (const char* name : others)
        EXPECT_EQ("other", FileText(folder + "\\" + name)) << name;
    // Only the unreadable 9.xdb is reported, and it stays in place.
    ASSERT_EQ(std::vector<std::string>{folder + "\\9.xdb"}, unreadable);
    EXPECT_EQ("not a container", FileText(folder + "\\9.xdb")) << "kept, never deleted";

    ASSERT_EQ(CQuarantine::Done, quarantine.List(entries));
    // The orphan 7.xdb joins the index under number 7, with the path and the 12-byte size taken
    // from the copy.
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ(number, entries[0].number);
    EXPECT_EQ(7, entries[1].number);
    EXPECT_EQ(dir.File("victim\\a.bin"), entries[1].path);
    EXPECT_EQ(12, entries[1].size);
    QuarantineEntry restored;
    ASSERT_EQ(CQuarantine::Done, quarantine.Restore(7, restored));
    EXPECT_EQ("orphan bytes", FileText(dir.File("victim\\a.bin")));
    // No number of a copy in the folder is handed out again.
    EXPECT_GT(KeepAndDelete("b.bin", "b", 1), 9);
}

TEST_F(Quarantine, AQuarantineThatCannotBeWrittenChangesNothing)
{
    // A file where the backup folder belongs: no folder, no copy, no index.
    WriteWholeFile(dir.File("SystemBackup"), "in the way");
    std::string path = dir.File("victim\\a.bin");
    WriteWholeFile(path, "bytes");
    // SystemBackup is a file, so the quarantine folder cannot be made: NotWritten, and neither the
    // victim nor the blocking file changes.
    EXPECT_EQ(CQuarantine::NotWritten, quarantine.Keep(path, 1));
    EXPECT_EQ("bytes", FileText(path));
    EXPECT_EQ("in the way", FileText(dir.File("SystemBackup")));
    // A path that is not there is no file to keep.
    EXPECT_EQ(CQuarantine::NotWritten, quarantine.Keep(dir.File("victim\\none.bin"), 1));
}

TEST_F(Quarantine, NoInstallationFolderNoQuarantineFolder)
{
    // Formed at each call, never "\\SystemBackup" below the current drive's root.
    EXPECT_EQ(dir.Path() + "\\SystemBackup\\Quarantine", quarantine.Folder());
    // With the program folder cleared, Folder is empty on this and on a new instance; the folder
    // is set back afterwards so later tests see the installation.
    ASSERT_TRUE(SetProgramDir(""));
    EXPECT_EQ("", quarantine.Folder());
    EXPECT_EQ("", CQuarantine().Folder());
    ASSERT_TRUE(SetProgramDir(dir.Path().c_str()));
}

}  // namespace
