#include "startup/FileVersionInfo.h"
#include "startup/VersionBlockWalker.h"

#include "tests/kit/ScratchDir.h"
#include "tests/startup/FixturePath.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

struct Strings
{
    std::string company, description, copyright, product, version;
};

Strings Read(CFileVersionInfo& info)
{
    Strings s;
    info.GetCompanyName(s.company);
    info.GetFileDescription(s.description);
    info.GetLegalCopyright(s.copyright);
    info.GetProductName(s.product);
    info.GetFileVersion(s.version);
    return s;
}

struct ShapeCase
{
    const char* file;
    const char* key;  // the translation the strings were read under
    const char* company;
    const char* description;
    const char* product;
};

TEST(FileVersionInfo, StringTablesOfEveryShape)
{
    ASSERT_EQ(GetUserDefaultLangID(), 0x0412) << "the tests run with the Korean locale";
    const ShapeCase cases[] = {
        // The array names English 1252; only the Korean table exists: found through it.
        {"ko_other_translation.exe", "041204B0", "한국소프트", "시작 프로그램 도우미", "도우미"},
        // The array names the user's Korean table; only a Japanese one exists.
        {"ja_user_translation.exe", "041104B0", "Nihon Soft", "Japanese helper", "Helper JA"},
        // No array: "00000000" first, then the table the file has.
        {"no_translation.exe", "041204B0", "Untranslated Co", "No translation array", "Untranslated"},
        // Neutral comes before English, whatever the order of the tables.
        {"neutral_english.exe", "000004B0", "Neutral Co", "Neutral table", "Neutral"},
        // Any English sublanguage wins over the first entry.
        {"english_sublanguage.exe", "080904E4", "British Co", "British table", ""},
        {"company3.dll", "040904B0", "ABC", "Desc", ""},
        {"company4.dll", "040904B0", "ABCD", "Desc", ""},
    };
    for (const ShapeCase& c : cases)
    {
        CFileVersionInfo info(FixturePath(c.file));
        ASSERT_TRUE(info.Load()) << c.file;
        EXPECT_EQ(info.TranslationKeyText(), c.key) << c.file;
        Strings s = Read(info);
        EXPECT_EQ(s.company, c.company) << c.file;
        EXPECT_EQ(s.description, c.description) << c.file;
        EXPECT_EQ(s.product, c.product) << c.file;
        EXPECT_EQ(s.version, "1.2.3.4") << c.file;  // from the fixed information, not the strings
        EXPECT_NE(info.ModificationTime(), 0) << c.file;
    }
    CFileVersionInfo korean(FixturePath("ko_other_translation.exe"));
    ASSERT_TRUE(korean.Load());
    EXPECT_EQ(korean.Translation(), 0x04B00412u);  // language low, code page high
    EXPECT_EQ(korean.ProductVersion()[0], 5);
    EXPECT_EQ(korean.ProductVersion()[3], 8);
    EXPECT_EQ(korean.FileOs(), static_cast<DWORD>(VOS_NT_WINDOWS32));
    EXPECT_EQ(korean.FileType(), static_cast<DWORD>(VFT_APP));
    Strings s = Read(korean);
    EXPECT_EQ(s.copyright, "저작권 한국소프트");
}

TEST(FileVersionInfo, FilesThatCannotBeRead)
{
    ScratchDir dir;
    std::string empty = dir.File("empty.exe");
    HANDLE file = CreateFileA(empty.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    const std::string paths[] = {FixturePath("no_version.exe"), FixturePath("missing.exe"), empty,
                                 std::string(KWZ_TEST_DATA) + "/startup/version16.bin"};
    for (const std::string& path : paths)
    {
        CFileVersionInfo info(path);
        EXPECT_FALSE(info.Load()) << path;
        Strings s = Read(info);
        EXPECT_EQ(s.company + s.description + s.copyright + s.product, "") << path;
        EXPECT_EQ(s.version, "0.0.0.0") << path;
    }
    // A proper file whose modification time reads as 0 is not read either.
    std::string epoch = dir.File("epoch.dll");
    ASSERT_TRUE(CopyFileA(FixturePath("company4.dll").c_str(), epoch.c_str(), FALSE));
    HANDLE handle = CreateFileA(epoch.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    ULARGE_INTEGER unixEpoch;
    unixEpoch.QuadPart = 116444736000000000ULL;
    FILETIME time = {unixEpoch.LowPart, unixEpoch.HighPart};
    ASSERT_TRUE(SetFileTime(handle, &time, &time, &time));
    CloseHandle(handle);
    CFileVersionInfo old(epoch);
    EXPECT_FALSE(old.Load());
    EXPECT_EQ(old.ModificationTime(), 0);
    std::string company;
    old.GetCompanyName(company);
    EXPECT_EQ(company, "");

    CFileVersionInfo missing(FixturePath("missing.exe"));
    missing.Load();
    EXPECT_EQ(missing.ModificationTime(), 0);
}

TEST(FileVersionInfo, EmptyPathReadsTheRunningProgram)
{
    char module[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, module, sizeof(module));
    CFileVersionInfo info;
    EXPECT_EQ(info.Path(), module);
    // The test program's own version resource (fixtures/test_program.rc).
    ASSERT_TRUE(info.Load());
    EXPECT_NE(info.ModificationTime(), 0);
    EXPECT_EQ(info.TranslationKeyText(), "041204B0");
    Strings s = Read(info);
    EXPECT_EQ(s.company, "시험 제작소");
    EXPECT_EQ(s.description, "시작 프로그램 시험");
    EXPECT_EQ(s.copyright, "저작권 시험 제작소");
    EXPECT_EQ(s.product, "시험 도구");
    EXPECT_EQ(s.version, "9.8.7.6");
}

TEST(FileVersionInfo, WalkerOnTheBlocksThePlatformFetches)
{
    const std::pair<const char*, const char*> cases[] = {{"ko_other_translation.exe", "041204B0"},
                                                         {"neutral_english.exe", "040904B0"},
                                                         {"english_sublanguage.exe", "041104B0"},
                                                         {"company4.dll", "040904B0"}};
    for (const auto& c : cases)
    {
        std::string path = FixturePath(c.first);
        DWORD ignored = 0;
        DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
        ASSERT_GT(size, 0u) << c.first;
        std::vector<unsigned char> block(size);
        ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, block.data()));
        ASSERT_EQ(block[6], 'V') << "32-bit layout";
        EXPECT_EQ(FirstStringTableKey(block.data(), block.size(), AsciiWideKey), c.second) << c.first;
        // Cut anywhere, the block gives the key or nothing.
        for (size_t cut = 0; cut < block.size(); cut += 7)
        {
            std::string key = FirstStringTableKey(block.data(), cut, AsciiWideKey);
            EXPECT_TRUE(key.empty() || key == c.second) << c.first << " cut at " << cut;
        }
    }
}

}  // namespace
