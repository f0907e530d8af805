#include "startup/RunEntryRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FileNameCase
{
    const char* data;
    const char* fileName;
};

TEST(RunEntryRules, FileNameFromValueData)
{
    const FileNameCase cases[] = {
        {"C:\\Program Files\\App\\app.exe", "app.exe"},
        {"C:\\Program Files\\App\\app.exe -tray", "app.exe"},
        {"\"C:\\Program Files\\My App\\app.exe\" /min", "app.exe"},
        {"app.exe", "app.exe"},
        {"RUNDLL32.EXE C:\\WINDOWS\\X.DLL,Entry", "X.DLL"},
        {"rundll32.exe shell32.dll,Control_RunDLL", "rundll32.exe"},
        {"C:\\APP\\X.EXE /LOG C:\\TEMP\\A.TXT", "A.TXT"},  // the last backslash of the whole line
        {"C:\\DIR\\", ""},
        {"", ""},
        {"  ", ""},
        {"C:\\A\\\"quoted\".exe", "quoted.exe"},
        {"C:\\A\\ two.exe", ""},  // cut at the first space leaves nothing
        {"C:\\A\\a,b.exe", "a"},
        {"C:\\\xc7\xd1\xb1\xdb\\\xc7\xd1.exe", "\xc7\xd1.exe"},  // CP949 folder and file names
    };
    for (const FileNameCase& c : cases)
        EXPECT_EQ(RunValueFileName(c.data), c.fileName) << c.data;
}

TEST(RunEntryRules, SkippedAndBuiltInNames)
{
    EXPECT_TRUE(IsSkippedFileName(""));
    EXPECT_TRUE(IsSkippedFileName("KWZMAIN.EXE"));
    EXPECT_TRUE(IsSkippedFileName("KwzMain.exe"));
    EXPECT_FALSE(IsSkippedFileName("KWZMAIN.EXE2"));
    for (const char* name : {"NETMANP.EXE", "RUNNMP.EXE", "ENTERNETFOLDER.EXE", "PPPOESERVICE.EXE", "ENTERNET.EXE",
                             "WRDIALER.EXE", "AHNSD.EXE"})
        EXPECT_TRUE(IsBuiltInUntouchable(name)) << name;
    // Compared after upper-casing, exactly.
    EXPECT_FALSE(IsBuiltInUntouchable("ahnsd.exe"));
    EXPECT_FALSE(IsBuiltInUntouchable("AHNSD.EXE "));
    EXPECT_FALSE(IsBuiltInUntouchable("AHNSD"));
}

TEST(RunEntryRules, CommandForPathRules)
{
    EXPECT_EQ(CommandForPathRules("RUNDLL32.EXE C:\\WINDOWS\\X.DLL,Entry"), "C:\\WINDOWS\\X.DLL");
    EXPECT_EQ(CommandForPathRules("rundll32.exe   c:\\windows\\x.dll  ,Entry"), "C:\\WINDOWS\\X.DLL");
    EXPECT_EQ(CommandForPathRules("RUNDLL32.EXE"), "");
    EXPECT_EQ(CommandForPathRules("RUNDLL32.EXE,X.DLL"), "X.DLL");  // from the 14th character on
    EXPECT_EQ(CommandForPathRules("C:\\WINDOWS\\RUNDLL32.EXE X.DLL,E"), "C:\\WINDOWS\\RUNDLL32.EXE X.DLL,E");
    // Upper-casing leaves the second byte of a CP949 character alone (0x61 is 'a').
    EXPECT_EQ(CommandForPathRules("c:\\\xb0\x61\\x.exe"), "C:\\\xb0\x61\\X.EXE");
}

struct PathCase
{
    const char* command;
    PathRule rule;
    const char* resolved;
};

TEST(RunEntryRules, PathRulesAndResolvedPath)
{
    const PathCase cases[] = {
        {"C:\\PROGRAM FILES\\X.EXE", PathRule::DirectlyInProgramFiles, "C:\\PROGRAM FILES\\X.EXE"},
        {"C:\\PROGRAM FILES\\ABC\\X.EXE", PathRule::Keep, "C:\\PROGRAM FILES\\ABC\\X.EXE"},
        {"C:\\PROGRAM FILES\\AB\\X.EXE", PathRule::ShortProgramFilesFolder, "C:\\PROGRAM FILES\\AB\\X.EXE"},
        {"C:\\PROGRAM FILES\\QX\\X.EXE", PathRule::Keep, "C:\\PROGRAM FILES\\QX\\X.EXE"},
        {"C:\\PROGRAM FILES\\QXY\\X.EXE", PathRule::Keep, "C:\\PROGRAM FILES\\QXY\\X.EXE"},
        {"C:\\PROGRAM FILES\\A\\B\\X.EXE", PathRule::ShortProgramFilesFolder, "C:\\PROGRAM FILES\\A\\B\\X.EXE"},
        {"C:\\PROGRAM FILES\\ABC\\DEF\\X.EXE", PathRule::Keep, "C:\\PROGRAM FILES\\ABC\\DEF\\X.EXE"},
        {"D:\\PROGRAM FILES\\AB\\X.EXE", PathRule::ShortProgramFilesFolder, "D:\\PROGRAM FILES\\AB\\X.EXE"},
        {"C:\\APPS\\TOOL", PathRule::NoExtension, "C:\\APPS\\TOOL"},
        {"C:\\APPS\\TOOL -X.Y", PathRule::Keep, "C:\\APPS\\TOOL"},  // the rest, arguments included, has a "."
        {"C:\\APPS\\KEYHOOK.EXE", PathRule::HookInName, "C:\\APPS\\KEYHOOK.EXE"},
        {"C:\\HOOK\\KEY.EXE", PathRule::Keep, "C:\\HOOK\\KEY.EXE"},  // only the part after the last backslash
        {"C:\\APPS\\X.EXE /MIN", PathRule::Keep, "C:\\APPS\\X.EXE"},
        // A leading quote shifts the text: the Program Files rules miss, the quotes go.
        {"\"C:\\PROGRAM FILES\\AB\\X.EXE\"", PathRule::Keep, "C:\\PROGRAM FILES\\AB\\X.EXE"},
        {"\"C:\\PROGRAM FILES\\X.EXE\" -A", PathRule::Keep, "C:\\PROGRAM FILES\\X.EXE"},
        // Arguments with a backslash: both parts are taken at the last backslash.
        {"C:\\APP\\X.EXE /LOG C:\\TEMP\\A.TXT", PathRule::Keep, "C:\\APP\\X.EXE /LOG C:\\TEMP\\A.TXT"},
        {"C:\\APP\\X.EXE /LOG C:\\TEMP\\", PathRule::NoExtension, "C:\\APP\\X.EXE /LOG C:\\TEMP\\"},
        {"%PROGRAMFILES%\\AB\\X.EXE", PathRule::Keep, "%PROGRAMFILES%\\AB\\X.EXE"},
        {"C:\\", PathRule::NoExtension, "C:\\"},
    };
    for (const PathCase& c : cases)
    {
        std::string resolved = "stale";
        EXPECT_EQ(JudgePath(c.command, resolved), c.rule) << c.command;
        EXPECT_EQ(resolved, c.resolved) << c.command;
    }
}

TEST(RunEntryRules, VersionStringLengths)
{
    EXPECT_TRUE(VersionStringsTooShort("", "", ""));
    EXPECT_TRUE(VersionStringsTooShort("abcd", "abcd", "abc"));
    EXPECT_FALSE(VersionStringsTooShort("abcd", "abcd", "abcd"));  // a company of 4 bytes
    EXPECT_FALSE(VersionStringsTooShort("abcde", "", ""));
    EXPECT_FALSE(VersionStringsTooShort("", "abcde", ""));
    EXPECT_FALSE(VersionStringsTooShort("", "", "\xc7\xd1\xb1\xdb"));  // two Hangul are four bytes
}

}  // namespace
