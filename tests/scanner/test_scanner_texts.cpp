// Text rules of the scanner: folder codes, value texts, dates, path forms, the
// folder-row guard and the result list.
#include "scanner/FolderRowMayBeDeleted.h"
#include "scanner/FoundItemList.h"
#include "scanner/HealDates.h"
#include "scanner/PathText.h"
#include "scanner/RegValueText.h"
#include "scanner/ScannerFolders.h"
#include "scanner/SignatureFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Fixed forward-slash folders on drive E:, so the expected texts below do not depend on the
// machine running the test.
ScannerFolders SampleFolders()
{
    ScannerFolders f;
    f.desktop = "E:/Documents and Settings/kim/Desktop";
    f.startup = "E:/Documents and Settings/kim/Start Menu/Programs/Startup";
    f.system = "E:/WINNT/system32";
    f.windows = "E:/WINNT";
    f.home = "E:/Documents and Settings/kim";
    f.systemDrive = "E:";
    return f;
}

// Codes 1 to 4 give the base folder plus "/" as registry prefix, while 5 and 6 give none. Any
// other text, including "01" and empty, falls back to no prefix and the system drive. Only 1, 4
// and 6 ask for the protection check.
TEST(FolderCodes, PrefixBaseAndProtectionPerCode)
{
    ScannerFolders f = SampleFolders();
    struct Case
    {
        const char* code;
        std::string prefix;
        std::string base;
        bool protectionCheck;
    } cases[] = {
        {"1", "E:/WINNT/", "E:/WINNT", true},
        {"2", "E:/Documents and Settings/kim/", "E:/Documents and Settings/kim", false},
        {"3", f.startup + "/", f.startup, false},
        {"4", "E:/WINNT/", "E:/WINNT", true},
        {"5", "", f.desktop, false},
        {"6", "", "E:/WINNT/system32", true},
        {"0", "", "E:", false},
        {"", "", "E:", false},
        {"01", "", "E:", false},  // exact text, not a number
        {"7", "", "E:", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("code '") + c.code + "'");
        EXPECT_EQ(c.prefix, RegistryPrefix(f, c.code));
        EXPECT_EQ(c.base, FileBaseFolder(f, c.code));
        EXPECT_EQ(c.protectionCheck, HasProtectionCheck(c.code));
    }
}

// Paths under system32 or Program Files map to the other folder of the pair, and back again. The
// match ignores letter case and takes either separator, and the prefix must end at a separator or
// at the path's end.
TEST(FolderCodes, TwinFoldersOfTheOtherKindOfProgram)
{
    ScannerFolders f;
    f.system = "C:/WINDOWS/system32";
    f.systemWow64 = "C:/WINDOWS/SysWOW64";
    f.programFiles = "C:/Program Files";
    f.programFilesX86 = "C:/Program Files (x86)/";
    struct Case
    {
        const char* path;
        const char* twin;
    } cases[] = {
        {"C:/WINDOWS/system32/evil.dll", "C:/WINDOWS/SysWOW64/evil.dll"},
        {"c:/windows\\SYSTEM32\\drivers/x.sys", "C:/WINDOWS/SysWOW64\\drivers/x.sys"},
        {"C:/WINDOWS/SysWOW64/evil.dll", "C:/WINDOWS/system32/evil.dll"},
        {"C:/WINDOWS/system32", "C:/WINDOWS/SysWOW64"},
        {"C:/Program Files/Evil/bar.exe", "C:/Program Files (x86)/Evil/bar.exe"},
        {"C:/Program Files (x86)/Evil/bar.exe", "C:/Program Files/Evil/bar.exe"},
        {"C:/WINDOWS/system32x/evil.dll", ""},
        {"C:/WINDOWS/evil.dll", ""},
        {"C:/Program FilesX/a", ""},
        {"D:/Program Files/a", ""},
    };
    // For "c:/windows\SYSTEM32\drivers/x.sys", the part matching system32 becomes
    // "C:/WINDOWS/SysWOW64" and "\drivers/x.sys" is kept as written. The trailing slash of
    // programFilesX86 is not doubled.
    for (const Case& c : cases)
        EXPECT_EQ(c.twin, OtherViewPath(f, c.path)) << c.path;

    // With systemWow64 and programFilesX86 left empty, no path has a twin.
    ScannerFolders windows32;  // 32-bit Windows: no twins
    windows32.system = "C:/WINDOWS/system32";
    windows32.programFiles = "C:/Program Files";
    EXPECT_EQ("", OtherViewPath(windows32, "C:/WINDOWS/system32/evil.dll"));
    EXPECT_EQ("", OtherViewPath(windows32, "C:/Program Files/Evil/bar.exe"));
}

// The number is zero-padded to two digits under the DB folder, and only 1 to 99 are valid.
TEST(SignatureFiles, NumberedWithTwoDigitsAtLeast)
{
    EXPECT_EQ("C:\\KWZ\\DB\\vellmar01.xdb", SignatureFilePath("C:\\KWZ", 1));
    EXPECT_EQ("C:\\KWZ\\DB\\vellmar10.xdb", SignatureFilePath("C:\\KWZ", 10));
    EXPECT_EQ("C:\\KWZ\\DB\\vellmar99.xdb", SignatureFilePath("C:\\KWZ", 99));
    EXPECT_EQ(1, FirstSignatureFile);
    EXPECT_EQ(99, LastSignatureFile);
}

// Binary data is cut at its first zero, and a text list gives its first text. Stored text ends at
// a zero or at the given length, whichever comes first.
TEST(ValueTexts, NumbersBinaryListsAndStoredText)
{
    EXPECT_EQ("256", NumberText(256));
    EXPECT_EQ("4294967295", NumberText(0xFFFFFFFFu));
    EXPECT_EQ("0", NumberText(0));

    EXPECT_EQ("abc", BinaryText({'a', 'b', 'c', 0, 'd'}));
    EXPECT_EQ("", BinaryText({}));
    EXPECT_EQ("", BinaryText({0, 'a'}));
    // A full buffer of data without a zero: at most 2047 bytes, never past the buffer.
    std::vector<uint8_t> full(2048, 'x');
    EXPECT_EQ(std::string(2047, 'x'), BinaryText(full));

    EXPECT_EQ("first", TextListText({"first", "second"}));
    EXPECT_EQ("", TextListText({}));

    const uint8_t unterminated[] = {'r', 'u', 'n'};
    EXPECT_EQ("run", StoredText(unterminated, sizeof(unterminated)));
    const uint8_t terminated[] = {'r', 'u', 'n', 0, 'x'};
    EXPECT_EQ("run", StoredText(terminated, sizeof(terminated)));
}

// An empty text ends the list, so "\0after" yields nothing and "a\0\0b\0" yields only "a". A last
// text without a closing zero is still returned.
TEST(ValueTexts, TextListsSplitAtZerosAndEndAtAnEmptyText)
{
    struct Case
    {
        std::string data;
        std::vector<std::string> texts;
    } cases[] = {
        {std::string("first\0second\0\0", 14), {"first", "second"}},
        {std::string("one\0two", 7), {"one", "two"}},  // no final zero
        {std::string("\0after", 6), {}},
        {std::string(), {}},
        {std::string("a\0\0b\0", 5), {"a"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(c.texts, SplitTextList(reinterpret_cast<const uint8_t*>(c.data.data()), c.data.size()));
    }
}

// DayTextBefore steps back whole days across month, year and leap-day borders and prints YYYYMMDD.
// For example, 2024-03-01 less 1 day gives 20240229.
TEST(HealDates, DaysBeforeCrossMonthsYearsAndLeapDays)
{
    struct Case
    {
        int year, month, day, back;
        const char* expected;
    } cases[] = {
        {2026, 12, 15, 14, "20261201"}, {2026, 12, 10, 14, "20261126"}, {2027, 1, 5, 14, "20261222"},
        {2024, 3, 10, 14, "20240225"},  {2024, 3, 1, 1, "20240229"},    {2005, 10, 4, 0, "20051004"},
    };
    for (const Case& c : cases)
    {
        struct tm today = {};
        today.tm_year = c.year - 1900;
        today.tm_mon = c.month - 1;
        today.tm_mday = c.day;
        // The late hour does not move the resulting date, as the expected texts show.
        today.tm_hour = 23;
        EXPECT_EQ(c.expected, DayTextBefore(today, c.back)) << c.year << "-" << c.month << "-" << c.day;
    }
    struct tm day = {};
    day.tm_year = 126;
    day.tm_mon = 0;
    day.tm_mday = 7;
    EXPECT_EQ("20260107", DayText(day));

    // The bootstrap row sorts below every cut-off the scan forms from 2005 on, and is
    // selected while the cut-off lies before 2005.
    const std::string bootstrap = "2005-10-04 13:50:00";
    struct Cut
    {
        int year, month, day;
        const char* cutoff;
        bool below;
    } cuts[] = {
        {2005, 1, 15, "20050101", true},  {2005, 10, 18, "20051004", true}, {2026, 12, 15, "20261201", true},
        {2005, 1, 14, "20041231", false}, {2004, 6, 1, "20040518", false},
    };
    for (const Cut& c : cuts)
    {
        struct tm today = {};
        today.tm_year = c.year - 1900;
        today.tm_mon = c.month - 1;
        today.tm_mday = c.day;
        std::string cutoff = DayTextBefore(today, 14);
        EXPECT_EQ(c.cutoff, cutoff);
        EXPECT_EQ(c.below, bootstrap < cutoff) << cutoff;
    }
}

TEST(HealDates, SummaryJoinsTheCount)
{
    // The count goes between the square brackets, and zero still produces the full sentence.
    EXPECT_EQ("컴퓨터에 치명적인 [3]개의 SPYWARE,ADWARE,바이러스가 치료 되었습니다.", CureSummaryText(3));
    EXPECT_EQ("컴퓨터에 치명적인 [0]개의 SPYWARE,ADWARE,바이러스가 치료 되었습니다.", CureSummaryText(0));
    EXPECT_EQ("컴퓨터에 치명적인 [12]개의 SPYWARE,ADWARE,바이러스가 검사 되었습니다.", ScanSummaryText(12));
}

TEST(PathTexts, UpperCaseSeparatorsAndAbsolutePaths)
{
    EXPECT_EQ("C:/WINDOWS/X.EXE", UpperCased("c:/Windows/x.exe"));
    EXPECT_EQ("C:\\A\\B", WithSeparator("C:/A/B", '/', '\\'));
    EXPECT_EQ("E:/WINNT", WithSeparator("E:\\WINNT", '\\', '/'));
    EXPECT_EQ("b.dll", LastPathComponent("C:/a\\b.dll"));
    EXPECT_EQ("b.dll", LastPathComponent("b.dll"));

    struct Case
    {
        const char* path;
        bool absolute;
    } cases[] = {
        {"C:\\x\\y.dll", true}, {"c:/y.dll", true}, {"\\\\server\\share\\y.dll", true},
        {"y.dll", false},       {"C:y.dll", false}, {"\\y.dll", false},
        {"..\\y.dll", false},   {"", false},        {"1:\\y.dll", false},
        {"\\\\\\y", false},
    };
    // A path is absolute when it has a drive letter, colon and separator, or two backslashes
    // followed by a name. Drive-relative "C:y.dll", root-relative "\y.dll", a digit before the
    // colon and three leading backslashes are all refused.
    for (const Case& c : cases)
        EXPECT_EQ(c.absolute, IsAbsolutePath(c.path)) << c.path;
}

// Only '*' and '?' count as wildcards; brackets and non-ASCII names do not.
TEST(PathTexts, WildcardsInSignaturePaths)
{
    struct Case
    {
        const char* text;
        bool wildcard;
    } cases[] = {
        {"*.exe", true}, {"a?c.dll", true}, {"Folder\\*", true}, {"*", true},        {"?", true},
        {"", false},     {"a.exe", false},  {"Dir\\Sub", false}, {"[a].txt", false}, {"한글.exe", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.wildcard, HasWildcard(c.text)) << c.text;
}

// A path is allowed only when it begins with the base byte for byte and goes on with a separator
// and at least one more character. The base itself, a trailing separator, a parent, a sibling
// sharing the prefix, an empty base and the listed share path are all refused.
TEST(FolderRowMayBeDeleted, OnlyFoldersStrictlyInsideAKnownBase)
{
    struct Case
    {
        const char* path;
        const char* base;
        bool allowed;
    } cases[] = {
        {"C:\\Users\\kim\\Evil", "C:\\Users\\kim", true},
        {"C:/Users/kim/Evil/Deeper", "C:/Users/kim", true},
        {"C:\\Users\\kim", "C:\\Users\\kim", false},  // the base folder itself
        {"C:\\Users\\kim\\", "C:\\Users\\kim", false},
        {"C:\\Users", "C:\\Users\\kim", false},          // a parent of it
        {"C:\\Users\\kimchi", "C:\\Users\\kim", false},  // a sibling sharing the prefix
        {"C:\\", "C:", false},                           // drive roots
        {"C:", "C:", false},
        {"C:\\Program Files\\Evil", "C:", true},  // below the system drive
        {"C:\\Evil", "", false},                  // unknown base
        {"", "C:\\Users\\kim", false},
        {"\\\\server\\share", "\\\\server", false},
        {"c:\\users\\kim\\Evil", "C:\\Users\\kim", false},  // bytes compared exactly
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.allowed, FolderRowMayBeDeleted(c.path, c.base)) << c.path << " in " << c.base;
}

// A writer thread appends 1000 numbers while the main thread polls Size and selects the last item
// it sees, so Append, Size and SetSelected run concurrently.
TEST(FoundItems, AppendReadAndSelectAcrossThreads)
{
    CFoundItemList list;
    EXPECT_EQ(0u, list.Size());
    // At on an empty list gives an item with inputNo -1 instead of failing.
    EXPECT_EQ(-1, list.At(0).inputNo);
    std::thread writer([&list]() {
        for (int i = 0; i < 1000; ++i)
            list.Append(i);
    });
    size_t seen = 0;
    // The loop ends only once all 1000 appends are visible, so item 999 is selected at least on
    // the last pass.
    while (seen < 1000)
    {
        seen = list.Size();
        if (seen > 0)
            list.SetSelected(seen - 1, true);
    }
    writer.join();
    std::vector<FoundItem> items = list.Snapshot();
    ASSERT_EQ(1000u, items.size());
    EXPECT_EQ(999, items[999].inputNo);
    EXPECT_TRUE(items[999].selected);
    list.SetSelected(5000, true);  // past the end: nothing happens
    EXPECT_EQ(1000u, list.Size());
}

}  // namespace
