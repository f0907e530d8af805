#include "platform/FileExists.h"
#include "store/FileBytes.h"
#include "store/ReplacementLeftovers.h"
#include "store/ReplacementTempName.h"

#include "tests/kit/ScratchDir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

void Write(const std::string& path, const std::string& text)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file) << path;
    DWORD wrote = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &wrote, nullptr);
    CloseHandle(file);
}

}  // namespace

// What an interrupted replacement leaves beside its destination goes; everything else stays.
TEST(ReplacementLeftovers, OnlyTheReplacementsOwnFilesAreDeleted)
{
    ScratchDir dir;
    std::string container = dir.File("conf.xdb");
    const unsigned char bytes[] = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_TRUE(ReplaceFileBytes(container.c_str(), bytes, sizeof(bytes)));
    std::string leftovers[] = {ReplacementTempName(container, 0x0001abcd, 0),
                               ReplacementTempName(container, 0xfedcba98, 42),
                               ReplacementTempName(dir.File("StartProg.Dat"), 7, 1)};
    for (const std::string& path : leftovers)
        Write(path, "half a container");
    const char* kept[] = {"vellmar01.xdb", "notes.tmp", "conf.xdb.tmp", "conf.xdb.0002ABCD00.tmp",
                          "conf.xdb.0001abcd00.tmp.xdb"};
    for (const char* name : kept)
        Write(dir.File(name), "not ours");
    std::string folderLike = ReplacementTempName(dir.File("sub.xdb"), 1, 1);
    ASSERT_TRUE(CreateDirectoryA(folderLike.c_str(), nullptr));
    std::string inUse = ReplacementTempName(dir.File("held.xdb"), 2, 2);
    Write(inUse, "held");
    HANDLE held = CreateFileA(inUse.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);

    DeleteReplacementLeftovers(dir.Path().c_str());

    for (const std::string& path : leftovers)
        EXPECT_FALSE(FileExists(path.c_str())) << path;
    for (const char* name : kept)
        EXPECT_TRUE(FileExists(dir.File(name).c_str())) << name;
    std::vector<unsigned char> after;
    ASSERT_TRUE(ReadFileBytes(container.c_str(), after));
    EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + sizeof(bytes)), after) << "the container stays";
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(folderLike.c_str())) << "folders stay";
    EXPECT_TRUE(FileExists(inUse.c_str())) << "a file in use is skipped";
    CloseHandle(held);
    DeleteReplacementLeftovers(dir.Path().c_str());
    EXPECT_FALSE(FileExists(inUse.c_str()));

    DeleteReplacementLeftovers(dir.File("missing").c_str());  // nothing to do, no failure
    DeleteReplacementLeftovers("");
    RemoveDirectoryA(folderLike.c_str());
}
