#include "platform/FileExists.h"
#include "platform/ProgramDir.h"
#include "store/DbConnection.h"
#include "store/FileBytes.h"
#include "store/InstallSettings.h"
#include "store/SealedContainer.h"

#include "tests/kit/ScratchDir.h"
#include "tests/kit/BoxRecorder.h"
#include "tests/kit/Files.h"
#include "tests/kit/SealedDb.h"
#include "tests/kit/TestInstallation.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

// A sandbox installation: ProgramDir with its settings file and db folder.
class Container : public testing::Test
{
protected:
    void SetUp() override { MakeTestInstallation(dir.Path(), {"db"}); }
    void TearDown() override { SetSealKeyTextOverride(nullptr); }

    std::string MakeDatabase(const std::string& name, int rows)
    {
        std::string path = dir.File(name);
        CDbConnection db;
        db.Open(path.c_str(), 0);
        db.ExecuteStatement("create table config (conf_no integer, conf_value text);");
        for (int i = 1; i <= rows; ++i)
            db.ExecuteStatement(("insert into config values (" + std::to_string(i) + ", 'v');").c_str());
        return path;
    }

    int Rows(const std::string& plain)
    {
        CDbConnection db;
        db.Open(plain.c_str(), 0);
        return db.ExecuteScalar("select count(*) from config;");
    }

    ScratchDir dir;
    BoxRecorder boxes;
};

}  // namespace

TEST_F(Container, SealThenUnsealReproducesTheFile)
{
    std::string plain = MakeDatabase("plain.db", 50);
    ASSERT_TRUE(SetFileAttributesA(plain.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
    std::string sealed = dir.File("db\\conf.xdb");
    ASSERT_TRUE(Seal(plain.c_str(), sealed.c_str()));
    std::vector<unsigned char> container = WholeFileBytes(sealed);
    EXPECT_EQ(0u, container.size() % 8);
    EXPECT_NE(WholeFileBytes(plain), container);

    std::string copy = dir.File("copy.gdb");
    ASSERT_TRUE(Unseal(sealed.c_str(), copy.c_str()));
    EXPECT_EQ(WholeFileBytes(plain), WholeFileBytes(copy));
    DWORD attributes = GetFileAttributesA(copy.c_str());
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_FALSE(attributes & FILE_ATTRIBUTE_READONLY) << "the working copy must stay writable";
    EXPECT_EQ(50, Rows(copy));
    EXPECT_TRUE(DeleteFileA(copy.c_str()));

    WIN32_FILE_ATTRIBUTE_DATA a, b;
    ASSERT_TRUE(Unseal(sealed.c_str(), copy.c_str()));
    GetFileAttributesExA(plain.c_str(), GetFileExInfoStandard, &a);
    GetFileAttributesExA(copy.c_str(), GetFileExInfoStandard, &b);
    ULARGE_INTEGER ta = {{a.ftLastWriteTime.dwLowDateTime, a.ftLastWriteTime.dwHighDateTime}};
    ULARGE_INTEGER tb = {{b.ftLastWriteTime.dwLowDateTime, b.ftLastWriteTime.dwHighDateTime}};
    EXPECT_LT((ta.QuadPart > tb.QuadPart ? ta.QuadPart - tb.QuadPart : tb.QuadPart - ta.QuadPart), 20000000ULL)
        << "last-write time kept to the second";
    EXPECT_TRUE(boxes.empty());
    SetFileAttributesA(plain.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(Container, MissingContainerShowsMessageOnce)
{
    std::string target = dir.File("t.gdb");
    EXPECT_FALSE(Unseal(dir.File("db\\none.xdb").c_str(), target.c_str()));
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("DataBase 파일이 존재하지 않습니다. 확인하고 다시 시도해 주십시오.", boxes[0].text);
    EXPECT_EQ("ZELKO", boxes[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), boxes[0].type & MB_ICONMASK);
    EXPECT_FALSE(FileExists(target.c_str()));
    // A folder is not a container either.
    EXPECT_FALSE(Unseal(dir.File("db").c_str(), target.c_str()));
    EXPECT_EQ(2u, boxes.size());
}

TEST_F(Container, UnreadableContainersWriteNoTarget)
{
    std::string plain = MakeDatabase("plain.db", 5);
    std::string good = dir.File("good.xdb");
    ASSERT_TRUE(Seal(plain.c_str(), good.c_str()));
    std::vector<unsigned char> sealed = WholeFileBytes(good);

    std::vector<unsigned char> flipped = sealed;
    flipped[flipped.size() / 2] ^= 0x40;
    std::vector<unsigned char> truncated(sealed.begin(), sealed.begin() + sealed.size() / 2);
    std::vector<unsigned char> ragged(sealed.begin(), sealed.end() - 3);
    std::vector<unsigned char> plainBytes = WholeFileBytes(plain);
    struct Case
    {
        const char* name;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"empty", {}},
        {"plain database", plainBytes},
        {"bit flipped", flipped},
        {"truncated", truncated},
        {"partial last block", ragged},
    };
    for (const Case& c : cases)
    {
        std::string path = dir.File("bad.xdb");
        ASSERT_TRUE(ReplaceFileBytes(path.c_str(), c.bytes.data(), c.bytes.size()));
        std::string target = dir.File("bad.gdb");
        EXPECT_TRUE(Unseal(path.c_str(), target.c_str())) << c.name;
        EXPECT_FALSE(FileExists(target.c_str())) << c.name;
        EXPECT_FALSE(ContainerReadable(path.c_str())) << c.name;
        EXPECT_EQ(c.bytes, WholeFileBytes(path)) << "the container is never changed: " << c.name;
    }
    // Wrong key: the good container reads as damaged, and stays as it is.
    SetSealKeyTextOverride("b3RoZXIga2V5");
    std::string target = dir.File("wrong.gdb");
    EXPECT_TRUE(Unseal(good.c_str(), target.c_str()));
    EXPECT_FALSE(FileExists(target.c_str()));
    EXPECT_EQ(sealed, WholeFileBytes(good));
    EXPECT_TRUE(boxes.empty());
}

// A file beyond the whole-file bound reads like a damaged one: no buffer of its size,
// nothing written, nothing replaced, no message. The file is sparse, so this stays cheap.
TEST_F(Container, OversizedFilesAreRefusedLikeDamagedOnes)
{
    const unsigned long long hugeSize = MaxWholeFileBytes + 8ULL;
    auto makeHuge = [&](const std::string& path) {
        HANDLE file =
            CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, file);
        LARGE_INTEGER end;
        end.QuadPart = static_cast<LONGLONG>(hugeSize);
        EXPECT_TRUE(SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file));
        CloseHandle(file);
    };
    auto sizeOf = [](const std::string& path) {
        WIN32_FILE_ATTRIBUTE_DATA about;
        if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &about))
            return 0ULL;
        return (static_cast<unsigned long long>(about.nFileSizeHigh) << 32) | about.nFileSizeLow;
    };
    std::string huge = dir.File("db\\conf.xdb");
    makeHuge(huge);
    ASSERT_EQ(hugeSize, sizeOf(huge));

    std::vector<unsigned char> bytes{1, 2, 3};
    EXPECT_FALSE(ReadFileBytes(huge.c_str(), bytes));
    EXPECT_TRUE(bytes.empty());
    std::string target = dir.File("huge.gdb");
    EXPECT_TRUE(Unseal(huge.c_str(), target.c_str())) << "an existing container: no missing-file message";
    EXPECT_FALSE(FileExists(target.c_str()));
    EXPECT_FALSE(ContainerReadable(huge.c_str()));
    std::string work = MakeDatabase("work.gdb", 2);
    EXPECT_FALSE(CommitWorkingCopy(huge.c_str(), work.c_str(), "conf.xdb", "conf.new", dir.Path().c_str()));
    EXPECT_EQ(hugeSize, sizeOf(huge)) << "an unreadable container is never replaced";
    EXPECT_FALSE(FileExists(dir.File("db\\conf.new").c_str()));

    // A huge plain file is not sealed: the container it would replace stays as it was.
    std::string plain = dir.File("huge.db");
    makeHuge(plain);
    std::string sealed = dir.File("db\\good.xdb");
    ASSERT_TRUE(Seal(MakeDatabase("plain.db", 3).c_str(), sealed.c_str()));
    std::vector<unsigned char> before = WholeFileBytes(sealed);
    EXPECT_FALSE(Seal(plain.c_str(), sealed.c_str()));
    EXPECT_EQ(before, WholeFileBytes(sealed));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Container, SealFailuresLeaveContainerUntouched)
{
    std::string plain = MakeDatabase("plain.db", 3);
    std::string sealed = dir.File("db\\conf.xdb");
    ASSERT_TRUE(Seal(plain.c_str(), sealed.c_str()));
    std::vector<unsigned char> before = WholeFileBytes(sealed);

    EXPECT_FALSE(Seal(dir.File("missing.db").c_str(), sealed.c_str()));
    EXPECT_EQ(before, WholeFileBytes(sealed));

    SetSealKeyTextOverride("not base64 at all!");
    EXPECT_FALSE(Seal(plain.c_str(), sealed.c_str()));
    EXPECT_EQ(before, WholeFileBytes(sealed));
    SetSealKeyTextOverride(nullptr);

    // An installation without a key text seals nothing.
    WriteWholeFile(dir.File("KWZMain.ini"), "[Install]\r\nVendorSite=http://127.0.0.1\r\n");
    EXPECT_FALSE(Seal(plain.c_str(), sealed.c_str()));
    EXPECT_EQ(before, WholeFileBytes(sealed));
}

TEST_F(Container, KeyComesFromTheInstallationSettings)
{
    std::string plain = MakeDatabase("plain.db", 2);
    std::string sealed = dir.File("k.xdb");
    ASSERT_TRUE(Seal(plain.c_str(), sealed.c_str()));
    SetSealKeyTextOverride(TestSealKeyText);
    EXPECT_TRUE(ContainerReadable(sealed.c_str()));
    SetSealKeyTextOverride("b3RoZXIga2V5");
    EXPECT_FALSE(ContainerReadable(sealed.c_str()));
}

TEST_F(Container, CommitReplacesContainer)
{
    std::string sealed = dir.File("db\\conf.xdb");
    ASSERT_TRUE(Seal(MakeDatabase("old.db", 1).c_str(), sealed.c_str()));
    std::string work = MakeDatabase("work.gdb", 7);
    CommitWorkingCopy(sealed.c_str(), work.c_str(), "conf.xdb", "conf.new", dir.Path().c_str());
    EXPECT_FALSE(FileExists(work.c_str()));
    EXPECT_FALSE(FileExists(dir.File("db\\conf.new").c_str()));
    std::string check = dir.File("check.gdb");
    ASSERT_TRUE(Unseal(sealed.c_str(), check.c_str()));
    EXPECT_EQ(7, Rows(check));
}

TEST_F(Container, CommitFailuresKeepReadableContainer)
{
    std::string sealed = dir.File("db\\conf.xdb");
    ASSERT_TRUE(Seal(MakeDatabase("old.db", 1).c_str(), sealed.c_str()));
    std::vector<unsigned char> before = WholeFileBytes(sealed);
    std::string newPath = dir.File("db\\conf.new");

    // Step 1 fails: the new file cannot be written (a folder stands in its place).
    ASSERT_TRUE(CreateDirectoryA(newPath.c_str(), nullptr));
    std::string work = MakeDatabase("work.gdb", 7);
    CommitWorkingCopy(sealed.c_str(), work.c_str(), "conf.xdb", "conf.new", dir.Path().c_str());
    EXPECT_EQ(before, WholeFileBytes(sealed));
    EXPECT_TRUE(ContainerReadable(sealed.c_str()));
    RemoveDirectoryA(newPath.c_str());

    // Step 1 fails: no working copy.
    CommitWorkingCopy(sealed.c_str(), dir.File("gone.gdb").c_str(), "conf.xdb", "conf.new", dir.Path().c_str());
    EXPECT_EQ(before, WholeFileBytes(sealed));
    EXPECT_FALSE(FileExists(newPath.c_str()));

    // The replacing move fails: the container is held open without sharing.
    work = MakeDatabase("work.gdb", 7);
    HANDLE held = CreateFileA(sealed.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    CommitWorkingCopy(sealed.c_str(), work.c_str(), "conf.xdb", "conf.new", dir.Path().c_str());
    CloseHandle(held);
    EXPECT_EQ(before, WholeFileBytes(sealed));
    EXPECT_FALSE(FileExists(newPath.c_str()));

    // Interrupted after the new file was written: the old container is still whole,
    // and the next commit goes through over the left-over.
    ASSERT_TRUE(Seal(MakeDatabase("half.db", 4).c_str(), newPath.c_str()));
    EXPECT_EQ(before, WholeFileBytes(sealed));
    work = MakeDatabase("work.gdb", 9);
    CommitWorkingCopy(sealed.c_str(), work.c_str(), "conf.xdb", "conf.new", dir.Path().c_str());
    std::string check = dir.File("check.gdb");
    ASSERT_TRUE(Unseal(sealed.c_str(), check.c_str()));
    EXPECT_EQ(9, Rows(check));
    EXPECT_FALSE(FileExists(newPath.c_str()));
}

TEST_F(Container, CommitNeverReplacesUnreadableContainer)
{
    std::string sealed = dir.File("db\\conf.xdb");
    const std::string damaged = "this container was damaged on disk";
    WriteWholeFile(sealed, damaged);
    std::string work = MakeDatabase("work.gdb", 2);
    CommitWorkingCopy(sealed.c_str(), work.c_str(), "conf.xdb", "conf.new", dir.Path().c_str());
    EXPECT_EQ(std::vector<unsigned char>(damaged.begin(), damaged.end()), WholeFileBytes(sealed));
    EXPECT_FALSE(FileExists(dir.File("db\\conf.new").c_str()));

    // With no container at all, the commit makes one.
    DeleteFileA(sealed.c_str());
    work = MakeDatabase("work.gdb", 2);
    CommitWorkingCopy(sealed.c_str(), work.c_str(), "conf.xdb", "conf.new", dir.Path().c_str());
    EXPECT_TRUE(ContainerReadable(sealed.c_str()));
}

TEST_F(Container, ContainersOfTheNativeToolOpen)
{
    // Made by the native database tool with the demo key; the reverse direction is
    // checked by the native tests on a fixture made by this build.
    SetSealKeyTextOverride("MyCBTC/1BMUDWPRqGFTjLkEYV4KU5B");
    std::string fixture = std::string("Z:") + KWZ_TEST_DATA + "/store/native-made.xdb";
    std::string copy = dir.File("native.gdb");
    ASSERT_TRUE(Unseal(fixture.c_str(), copy.c_str()));
    CDbConnection db;
    db.Open(copy.c_str(), 1);
    CDbQuery q = db.ExecuteQuery("select conf_value from config where conf_no = 15;");
    ASSERT_FALSE(q.IsEof());
    EXPECT_STREQ("시작 페이지", q.FieldText(0));
}
