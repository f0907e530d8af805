// Shell deletion (the platform core and the scanner's wrapper), the link check and sealed
// working copies on the real file system.
#include "platform/FileExists.h"
#include "platform/Links.h"
#include "platform/ShellDelete.h"
#include "scanner/PathText.h"
#include "scanner/SealedDatabase.h"
#include "scanner/ShellDeleteFile.h"

#include "tests/scanner/ScannerTestKit.h"
#include "tests/kit/SealedDb.h"
#include "tests/kit/TestInstallation.h"

#include <string>

using namespace scannertest;

namespace {

// Made by the separate set-up step. The tests in this file and in file patterns only read it.
std::string LinksFolder()
{
    return HomeFolder() + "\\KwzScanLinks";
}

TEST(ShellDelete, RemovesFilesAndFoldersWithTheirContents)
{
    ScratchDir dir;
    WriteWholeFile(dir.File("one.txt"), "1");
    CreateDirectoryA(dir.File("tree").c_str(), nullptr);
    CreateDirectoryA(dir.File("tree\\inner").c_str(), nullptr);
    WriteWholeFile(dir.File("tree\\inner\\two.txt"), "2");
    // Returns true for a plain file, and for a folder together with everything inside it.
    EXPECT_TRUE(ShellDeleteFile(dir.File("one.txt")));
    EXPECT_FALSE(FileExists(dir.File("one.txt")));
    EXPECT_TRUE(ShellDeleteFile(dir.File("tree")));
    EXPECT_FALSE(FileExists(dir.File("tree")));
    // Returns false for a path that does not exist and for an empty path.
    EXPECT_FALSE(ShellDeleteFile(dir.File("missing.txt")));
    EXPECT_FALSE(ShellDeleteFile(""));
}

TEST(ShellDelete, RefusesWildcards)
{
    ScratchDir dir;
    WriteWholeFile(dir.File("one.txt"), "1");
    WriteWholeFile(dir.File("two.txt"), "2");
    for (const char* pattern : {"*.txt", "o?e.txt", "*"})
    {
        // Every pattern is refused before anything is deleted. "*" would otherwise match both
        // files.
        EXPECT_FALSE(ShellDeleteFile(dir.File(pattern))) << pattern;
        EXPECT_TRUE(FileExists(dir.File("one.txt"))) << pattern;
        EXPECT_TRUE(FileExists(dir.File("two.txt"))) << pattern;
    }
}

TEST(ShellDelete, TheCoreDeletesOneItemOnly)
{
    ScratchDir dir;
    WriteWholeFile(dir.File("one.txt"), "1");
    WriteWholeFile(dir.File("two.txt"), "2");
    // A zero inside the path would make the shell's list name two items.
    std::string twoItems = dir.File("one.txt") + std::string(1, '\0') + dir.File("two.txt");
    ShellDeleteResult refused = ShellDeleteItem(twoItems, 0);
    // The core refuses with a nonzero code, and neither file is touched.
    EXPECT_NE(0, refused.code);
    EXPECT_TRUE(FileExists(dir.File("one.txt")));
    EXPECT_TRUE(FileExists(dir.File("two.txt")));
    ShellDeleteResult done = ShellDeleteItem(dir.File("one.txt"), 0);
    EXPECT_EQ(0, done.code);
    // A plain successful deletion reports code 0 and is not marked aborted.
    EXPECT_FALSE(done.aborted);
    EXPECT_FALSE(FileExists(dir.File("one.txt")));
    EXPECT_TRUE(FileExists(dir.File("two.txt")));
}

TEST(ShellDelete, RefusesAPathLongerThanItsListBuffer)
{
    ScratchDir dir;
    std::string folder = dir.File("d");
    CreateDirectoryA(folder.c_str(), nullptr);
    // File names padded to a path of exactly 258 and 259 bytes.
    std::string base = folder + "\\";
    // Leaves room for at least two padding characters, so both names are real files in d.
    ASSERT_LT(base.size() + 2, 258u);
    std::string fits = base + std::string(258 - base.size(), 'a');
    std::string tooLong = base + std::string(259 - base.size(), 'b');
    // 258 bytes is the longest path accepted, and 259 bytes is the shortest refused.
    ASSERT_EQ(258u, fits.size());
    for (const std::string& path : {fits, tooLong})
    {
        HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, file) << path.size();
        CloseHandle(file);
    }
    ASSERT_TRUE(FileExists(tooLong));
    EXPECT_FALSE(ShellDeleteFile(tooLong));
    // The refused path is not shortened into a different path that could then be deleted.
    EXPECT_TRUE(FileExists(tooLong)) << "never cut to another path";
    EXPECT_TRUE(ShellDeleteFile(fits));
    EXPECT_FALSE(FileExists(fits));
    // Cleans up by hand because ShellDeleteFile refused it.
    DeleteFileA(tooLong.c_str());
}

TEST(LinkCheck, FindsLinksAtAnyDepthOnly)
{
    // Made from the Linux side by the set-up step of this test group.
    ASSERT_TRUE(FileExists(LinksFolder() + "\\Linked\\inner")) << "links set-up step did not run";
    // True for a path inside a link, for the link itself and for a folder above it.
    EXPECT_TRUE(PathHoldsLink(LinksFolder() + "\\Linked\\inner"));
    EXPECT_TRUE(PathHoldsLink(LinksFolder() + "\\Linked"));
    EXPECT_TRUE(PathHoldsLink(LinksFolder()));

    ScratchDir dir;
    CreateDirectoryA(dir.File("plain").c_str(), nullptr);
    CreateDirectoryA(dir.File("plain\\deep").c_str(), nullptr);
    WriteWholeFile(dir.File("plain\\deep\\f.txt"), "f");
    // A tree without links, a file inside it and a missing path all give false.
    EXPECT_FALSE(PathHoldsLink(dir.File("plain")));
    EXPECT_FALSE(PathHoldsLink(dir.File("plain\\deep\\f.txt")));
    EXPECT_FALSE(PathHoldsLink(dir.File("missing")));
}

TEST(SealedDatabase, OpensAWorkingCopyThatStaysAfterwards)
{
    ScratchDir dir;
    MakeTestInstallation(dir.Path(), {});
    // Stops the test if MakeTestInstallation failed an assertion of its own.
    ASSERT_FALSE(HasFatalFailure());
    std::string copy;
    {
        CSealedDatabase db(Fixture("registry_rules.xdb"));
        copy = db.TempPath();
        EXPECT_TRUE(FileExists(copy.c_str()));
        EXPECT_EQ(".gdb", copy.substr(copy.size() - 4));
        std::string name = LastPathComponent(copy);
        // The name is ten digits and ".gdb", for example "0123456789.gdb".
        EXPECT_EQ(14u, name.size()) << copy;  // ten digits and ".gdb"
        EXPECT_EQ(std::string::npos, name.substr(0, 10).find_first_not_of("0123456789")) << copy;
        // The copy is a usable database, holding at least one spyware_info row.
        EXPECT_LT(0, db.Connection().ExecuteScalar("select count(*) from spyware_info;"));
    }
    // The destructor leaves the copy, so the test deletes it itself.
    EXPECT_TRUE(FileExists(copy.c_str())) << "the owner deletes the working copy";
    EXPECT_TRUE(DeleteFileA(copy.c_str()));
}

}  // namespace
