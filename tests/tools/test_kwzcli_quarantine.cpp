// kwzcli quarantine list, restore and purge on a sandbox installation whose quarantine
// this test fills through the store itself.
#include "platform/ProgramDir.h"
#include "scanner/Quarantine.h"
#include "store/FileBytes.h"

#include "tests/kit/ScratchDir.h"
#include "tests/tools/CliRun.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

using namespace clitest;

namespace {

const char TestKey[] = "dGVzdCBrZXkgb2YgdGhlIHN1aXRl";

void Write(const std::string& path, const std::string& bytes)
{
    ASSERT_TRUE(ReplaceFileBytes(path.c_str(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
}

std::string Read(const std::string& path)
{
    std::vector<unsigned char> bytes;
    if (!ReadFileBytes(path.c_str(), bytes))
        return "<unreadable>";
    return std::string(bytes.begin(), bytes.end());
}

class KwzcliQuarantine : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SetProgramDir(dir.Path().c_str()));
        Write(dir.File("KWZMain.ini"), std::string("[Install]\r\nSealKeyText=") + TestKey + "\r\n");
        for (const char* name : {"one.bin", "two.bin"})
        {
            std::string path = dir.File(name);
            Write(path, std::string("bytes of ") + name + std::string(3, '\0') + "\xff\x80");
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
    EXPECT_EQ(std::string("bytes of one.bin") + std::string(3, '\0') + "\xff\x80", Read(dir.File("one.bin")));
    CliRun again = Cli({"restore", "1"});
    EXPECT_EQ(1u, again.exitCode);
    EXPECT_EQ("kwzcli quarantine: no quarantine entry of that number\n", again.err);

    // Entry 2 with a different file at its path: refused, nothing overwritten.
    Write(dir.File("two.bin"), "another file");
    CliRun occupied = Cli({"restore", "2"});
    EXPECT_EQ(1u, occupied.exitCode);
    EXPECT_NE(std::string::npos, occupied.err.find("not overwritten"));
    EXPECT_EQ("another file", Read(dir.File("two.bin")));

    CliRun recent = Cli({"purge", "--older-than", "3"});
    EXPECT_EQ(0u, recent.exitCode);
    EXPECT_EQ("purged 0 files\n", recent.out);
    CliRun purge = Cli({"purge"});
    EXPECT_EQ(0u, purge.exitCode);
    EXPECT_NE(std::string::npos, purge.out.find("purged 1 files\n"));
    EXPECT_NE(std::string::npos, Cli({"list"}).out.find("\n0 files\n"));
}

TEST_F(KwzcliQuarantine, ADamagedIndexIsRefusedWithAClearMessage)
{
    std::string index = CQuarantine().IndexPath();
    Write(index, "damaged");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"list"}, {"restore", "1"}, {"purge"}, {"purge", "--older-than", "0"}})
    {
        CliRun run = Cli(args);
        EXPECT_EQ(1u, run.exitCode) << args[0];
        EXPECT_EQ("kwzcli quarantine: the quarantine index " + index +
                      " is damaged; nothing was changed and it is kept as it is\n",
                  run.err);
        EXPECT_EQ("damaged", Read(index));
    }
    EXPECT_EQ("<unreadable>", Read(dir.File("one.bin")));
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
