// kwzcli quarantine list, restore and purge on a sandbox installation whose quarantine
// this test fills through the store itself, also while the test keeps files as a cure.
#include "platform/Clock.h"
#include "platform/FindFiles.h"
#include "platform/ProgramDir.h"
#include "scanner/CureQuarantine.h"
#include "scanner/Quarantine.h"
#include "store/FileBytes.h"

#include "tests/kit/ScratchDir.h"
#include "tests/tools/CliRun.h"
#include "tests/kit/Files.h"
#include "tests/kit/SealedDb.h"
#include "tests/kit/TestInstallation.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <ctime>
#include <string>
#include <vector>

using namespace clitest;

namespace {

class KwzcliQuarantine : public testing::Test
{
protected:
    void SetUp() override
    {
        MakeTestInstallation(dir.Path(), {});
        for (const char* name : {"one.bin", "two.bin"})
        {
            std::string path = dir.File(name);
            WriteWholeFile(path, std::string("bytes of ") + name + std::string(3, '\0') + "\xff\x80");
            ASSERT_EQ(CQuarantine::Done, CQuarantine().Keep(path, 112));
            ASSERT_TRUE(DeleteFileA(path.c_str()));
        }
    }

    CliRun Cli(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--program-dir", dir.Path(), "quarantine"});
        return RunCli(dir, args);
    }

    ScratchDir dir;
};

TEST_F(KwzcliQuarantine, ListRestorePurge)
{
    CliRun list = Cli({"list"});
    EXPECT_EQ(0u, list.exitCode) << list.err;
    EXPECT_NE(std::string::npos, list.out.find("\n1\t"));
    EXPECT_NE(std::string::npos, list.out.find("\t112\t"));
    EXPECT_NE(std::string::npos, list.out.find("\t" + dir.File("one.bin") + "\n"));
    EXPECT_NE(std::string::npos, list.out.find("\t" + dir.File("two.bin") + "\n"));
    EXPECT_NE(std::string::npos, list.out.find("\n2 files\n"));

    CliRun restore = Cli({"restore", "1"});
    EXPECT_EQ(0u, restore.exitCode) << restore.err;
    EXPECT_EQ("restored\t" + dir.File("one.bin") + "\n", restore.out);
    EXPECT_EQ(std::string("bytes of one.bin") + std::string(3, '\0') + "\xff\x80", FileText(dir.File("one.bin")));
    CliRun again = Cli({"restore", "1"});
    EXPECT_EQ(1u, again.exitCode);
    EXPECT_EQ("kwzcli quarantine: no quarantine entry of that number\n", again.err);

    // Entry 2 with a different file at its path: refused, nothing overwritten.
    WriteWholeFile(dir.File("two.bin"), "another file");
    CliRun occupied = Cli({"restore", "2"});
    EXPECT_EQ(1u, occupied.exitCode);
    EXPECT_NE(std::string::npos, occupied.err.find("not overwritten"));
    EXPECT_EQ("another file", FileText(dir.File("two.bin")));

    CliRun recent = Cli({"purge", "--older-than", "3"});
    EXPECT_EQ(0u, recent.exitCode);
    EXPECT_EQ("purged 0 files\n", recent.out);
    CliRun purge = Cli({"purge"});
    EXPECT_EQ(0u, purge.exitCode);
    EXPECT_NE(std::string::npos, purge.out.find("purged 1 files\n"));
    EXPECT_NE(std::string::npos, Cli({"list"}).out.find("\n0 files\n"));
}

TEST_F(KwzcliQuarantine, ADamagedIndexIsSetAsideAndSaid)
{
    std::string index = CQuarantine().IndexPath();
    WriteWholeFile(index, "damaged");
    CliRun list = Cli({"list"});
    EXPECT_EQ(0u, list.exitCode) << list.err;
    std::vector<std::string> aside = CQuarantine().SetAsideIndexes();
    ASSERT_EQ(1u, aside.size());
    EXPECT_EQ("damaged", FileText(aside[0])) << "set aside as it was";
    EXPECT_NE(std::string::npos, list.out.find("an old index was set aside (damaged, or sealed with another key), "
                                               "kept as it is: " +
                                               aside[0] + "\n"))
        << list.out;
    // The kept copies beside it are found again.
    EXPECT_NE(std::string::npos, list.out.find("\n2 files\n")) << list.out;
    CliRun restore = Cli({"restore", "1"});
    EXPECT_EQ(0u, restore.exitCode) << restore.err;
    EXPECT_EQ(std::string("bytes of one.bin") + std::string(3, '\0') + "\xff\x80", FileText(dir.File("one.bin")));
}

TEST_F(KwzcliQuarantine, ListTidiesWhatACrashLeft)
{
    std::string folder = CQuarantine().Folder();
    WriteWholeFile(folder + "\\restore.tmp", "plain copy of a malicious file");
    WriteWholeFile(folder + "\\9.xdb", FileText(folder + "\\1.xdb"));
    WriteWholeFile(folder + "\\11.xdb", "unreadable");
    CliRun list = Cli({"list"});
    EXPECT_EQ(0u, list.exitCode) << list.err;
    EXPECT_FALSE(FileExists(folder + "\\restore.tmp"));
    EXPECT_NE(std::string::npos, list.out.find("\n9\t")) << list.out;
    EXPECT_NE(std::string::npos, list.out.find("\n3 files\n")) << list.out;
    EXPECT_NE(std::string::npos, list.out.find("kept as it is: " + folder + "\\11.xdb\n")) << list.out;
    EXPECT_EQ("unreadable", FileText(folder + "\\11.xdb"));
}

TEST_F(KwzcliQuarantine, AFolderThatIsNoInstallationIsSaid)
{
    std::string empty = dir.File("empty");
    CreateDirectoryA(empty.c_str(), nullptr);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"list"}, {"restore", "1"}, {"purge"}, {"purge", "--older-than", "0"}})
    {
        std::vector<std::string> line = {"--program-dir", empty, "quarantine"};
        line.insert(line.end(), args.begin(), args.end());
        CliRun run = RunCli(dir, line);
        EXPECT_EQ(1u, run.exitCode) << args[0];
        EXPECT_EQ("kwzcli quarantine: " + empty + " is not an installation (no KWZMain.ini there)\n", run.err);
        EXPECT_EQ("", run.out);
    }
    EXPECT_FALSE(GetFileAttributesA((empty + "\\SystemBackup").c_str()) != INVALID_FILE_ATTRIBUTES);
}

// kwzcli started without waiting; its output goes to files of its own.
struct Started
{
    PROCESS_INFORMATION process = {};
    std::string out;
};

Started StartCli(const ScratchDir& scratch, const std::vector<std::string>& args, int slot)
{
    Started started;
    started.out = scratch.File("out" + std::to_string(slot) + ".txt");
    clitest::StartCli(args, started.out, "", started.process);
    return started;
}

TEST_F(KwzcliQuarantine, ACureAndOtherProgramsAtOnceLoseNoEntry)
{
    // Ten copies kept forty days ago, for the purge of the other programs.
    time_t then = time(nullptr) - 40 * 24 * 60 * 60;
    struct tm old = *localtime(&then);
    SetTestClock([old]() { return old; }, nullptr);
    for (int i = 0; i < 10; ++i)
    {
        std::string path = dir.File("old" + std::to_string(i) + ".bin");
        WriteWholeFile(path, "old file " + std::to_string(i));
        ASSERT_EQ(CQuarantine::Done, CQuarantine().Keep(path, 300));
        ASSERT_TRUE(DeleteFileA(path.c_str()));
    }
    SetTestClock(nullptr, nullptr);
    // And five of today, numbers 13 to 17.
    for (int i = 0; i < 5; ++i)
    {
        std::string path = dir.File("new" + std::to_string(i) + ".bin");
        WriteWholeFile(path, "new file " + std::to_string(i));
        ASSERT_EQ(CQuarantine::Done, CQuarantine().Keep(path, 301));
        ASSERT_TRUE(DeleteFileA(path.c_str()));
    }

    // Other programs restore the entries of today and purge the old ones, while a cure
    // keeps and deletes file after file.
    std::vector<Started> others;
    for (int number : {1, 2, 13, 14, 15, 16, 17})
        others.push_back(
            StartCli(dir, {"--program-dir", dir.Path(), "quarantine", "restore", std::to_string(number)}, number));
    others.push_back(StartCli(dir, {"--program-dir", dir.Path(), "quarantine", "purge", "--older-than", "30"}, 8));
    CreateDirectoryA(dir.File("cured").c_str(), nullptr);
    const int files = 60;
    CCureQuarantine cure;
    for (int i = 0; i < files; ++i)
    {
        std::string path = dir.File("cured\\file" + std::to_string(i) + ".bin");
        WriteWholeFile(path, "cured file " + std::to_string(i));
        EXPECT_TRUE(cure.BeforeDelete(path, 200)) << i;
        ASSERT_TRUE(DeleteFileA(path.c_str()));
    }
    for (Started& other : others)
    {
        EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(other.process.hProcess, 120000));
        DWORD code = 0xFFFFFFFF;
        GetExitCodeProcess(other.process.hProcess, &code);
        EXPECT_EQ(0u, code) << ReadAll(other.out);
        CloseHandle(other.process.hProcess);
        CloseHandle(other.process.hThread);
    }
    EXPECT_EQ(0, cure.LostFiles());

    // Restored by the others: back at their paths, gone from the list.
    EXPECT_EQ(std::string("bytes of one.bin") + std::string(3, '\0') + "\xff\x80", FileText(dir.File("one.bin")));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ("new file " + std::to_string(i), FileText(dir.File("new" + std::to_string(i) + ".bin")));
    // Every file of the cure listed once, and restorable.
    std::vector<QuarantineEntry> entries;
    ASSERT_EQ(CQuarantine::Done, CQuarantine().List(entries));
    EXPECT_EQ(static_cast<size_t>(files), entries.size());
    for (const QuarantineEntry& entry : entries)
    {
        EXPECT_EQ(200, entry.inputNo) << entry.path;
        QuarantineEntry restored;
        EXPECT_EQ(CQuarantine::Done, CQuarantine().Restore(entry.number, restored)) << entry.path;
    }
    for (int i = 0; i < files; ++i)
        EXPECT_EQ("cured file " + std::to_string(i), FileText(dir.File("cured\\file" + std::to_string(i) + ".bin")));
    // Nothing left in the folder that no entry names.
    std::vector<std::string> left = FileNamesIn(CQuarantine().Folder(), "*");
    EXPECT_EQ(std::vector<std::string>{"index.xdb"}, left);
}

TEST_F(KwzcliQuarantine, UsageErrors)
{
    for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                                 {"restore"},
                                                 {"restore", "x"},
                                                 {"restore", "0"},
                                                 {"purge", "--older-than"},
                                                 {"purge", "--older-than", "-1"},
                                                 {"list", "more"},
                                                 {"empty"}})
    {
        CliRun run = Cli(args);
        EXPECT_EQ(2u, run.exitCode);
        EXPECT_EQ(0u, run.err.find("kwzcli quarantine: ")) << run.err;
    }
}

}  // namespace
