/*
 * Checks the text helpers behind the sibling launches. They cover upper-casing and cutting code
 * page 949 text without breaking two-byte characters, and comparing a wanted process name with a
 * snapshot file name. They also cover the quoted command lines for sibling programs, the table
 * that binds header buttons to actions, and joining a vendor site with a page path. Each test runs
 * a table of cases and prints the inputs on failure.
 */
#include "platform/Cp949Text.h"
#include "app/HeaderCommands.h"
#include "res/DialogIds.h"
#include "res/MainDlgIds.h"
#include "res/PageIds.h"
#include "platform/ProcessName.h"
#include "platform/SiblingPrograms.h"
#include "platform/VendorPages.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

TEST(Cp949Text, UpperCaseLeavesTrailBytesAlone)
{
    struct Case
    {
        std::string text;
        std::string upper;
    } cases[] = {
        {"kwzmain.exe", "KWZMAIN.EXE"},
        {"Mixed Case 09_z", "MIXED CASE 09_Z"},
        {"", ""},
        // two-byte characters; a trail byte may be 0x61 to 0x7A, which looks like 'a' to 'z'
        {"\xB0\xA2"
         "a\x81\x61z",
         "\xB0\xA2"
         "A\x81\x61Z"},
        {"\x81", "\x81"},  // a lead byte at the end
    };
    // Only single-byte letters change case; a lone lead byte at the end is kept unchanged rather
    // than dropped.
    for (const Case& c : cases)
        EXPECT_EQ(c.upper, UpperCaseCp949(c.text)) << c.text;
}

TEST(Cp949Text, CutNeverSplitsATwoByteCharacter)
{
    const std::string hangul = "\xC7\xD1\xB1\xDB";  // two characters, four bytes
    struct Case
    {
        std::string text;
        size_t max;
        std::string cut;
    } cases[] = {
        {"abcdef", 10, "abcdef"},
        {"abcdef", 3, "abc"},
        {"abcdef", 0, ""},
        {"a" + hangul, 2, "a"},  // the second byte would be half a character
        {"a" + hangul, 3, "a\xC7\xD1"},
        {"a" + hangul, 4, "a\xC7\xD1"},
        {"a" + hangul, 5, "a" + hangul},
        {hangul + "b", 4, hangul},
        {std::string(119, 'x') + hangul, 120, std::string(119, 'x')},
    };
    // A two-byte character that would cross max is left out whole. "a" plus such a character gives
    // just "a" with max 2 and three bytes with max 4. 119 'x' plus one such character with max 120
    // gives the 119 bytes.
    for (const Case& c : cases)
        EXPECT_EQ(c.cut, CutAtCharBoundary(c.text, c.max)) << c.text << " / " << c.max;
}

TEST(ProcessName, WantedNameAndSnapshotNameCompareAlike)
{
    struct Case
    {
        const char* wanted;
        const char* exeFile;
        bool match;
    } cases[] = {
        {"kwzmain.exe ", "KWZMain.exe", true},
        {" \tKWZMAIN.EXE\r\n", "kwzmain.exe", true},
        {"kwzmain.exe", "C:\\Program Files\\ZELKO\\KWZMain.exe", true},
        {"kwzmain.exe", "C:\\dir\\KWZMain.exe.old", false},
        {"kwzmain", "KWZMain.exe", false},
        {"main.exe", "KWZMain.exe", false},
        {"", "KWZMain.exe", false},
        {"kwzmain.exe", "KWZMain.exe ", false},  // only the wanted name is trimmed
    };
    // The wanted name loses surrounding blanks, tabs and line ends, and the snapshot name loses
    // only its directory part. Both compare without letter case, nothing adds ".exe", and an empty
    // wanted name matches nothing.
    for (const Case& c : cases)
        EXPECT_EQ(c.match, NormalizeProcessName(c.wanted) == ProcessFileKey(c.exeFile))
            << c.wanted << " / " << c.exeFile;
}

TEST(SiblingPrograms, CommandLinesQuoteEveryPath)
{
    const std::string dir = "C:\\Program Files\\ZELKO Suite";
    // Each program path is quoted because the folder contains blanks. LiveUpdateCopyPath is a
    // plain file path and stays unquoted. The live update passes the folder as a second quoted
    // argument, and the restart and boot lines add one unquoted argument.
    EXPECT_EQ("\"C:\\Program Files\\ZELKO Suite\\ZelkoReport.exe\"", SiblingCommandLine(dir, ReportProgram));
    EXPECT_EQ("C:\\Program Files\\ZELKO Suite\\temp\\TarnockLiveUpdate.exe", LiveUpdateCopyPath(dir));
    EXPECT_EQ("\"C:\\Program Files\\ZELKO Suite\\temp\\TarnockLiveUpdate.exe\" \"C:\\Program Files\\ZELKO Suite\"",
              LiveUpdateCommandLine(dir));
    EXPECT_EQ("\"C:\\Program Files\\ZELKO Suite\\KWZMain.exe\" Vellmar", RestartCommandLine(dir));
    EXPECT_EQ("\"C:\\Program Files\\ZELKO Suite\\KWZMain.exe\" /boot", BootCommandLine(dir));
}

TEST(HeaderCommands, EachButtonHasOneAction)
{
    int count = 0;
    const HeaderCommand* table = HeaderCommandTable(&count);
    // The table holds exactly 17 bindings.
    ASSERT_EQ(17, count);
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < count; ++i)
    {
        // A template and control pair may be bound only once.
        EXPECT_TRUE(seen.insert({table[i].templateId, table[i].controlId}).second)
            << table[i].templateId << "/" << table[i].controlId << " bound twice";
        // Only LaunchSibling entries name a program, and each of them does.
        EXPECT_EQ(table[i].action == HeaderAction::LaunchSibling, table[i].program != nullptr);
        // FindHeaderCommand returns the table entry itself, compared by address.
        EXPECT_EQ(&table[i], FindHeaderCommand(table[i].templateId, table[i].controlId));
    }
    struct Case
    {
        int templateId, controlId;
        HeaderAction action;
        const char* program;
    } cases[] = {
        {IDD_HOME_PAGE, IDC_HOME_HWINFO, HeaderAction::LaunchSibling, "TarnockHWInfo.exe"},
        {IDD_SETTINGS_PAGE, IDC_SET_REPORT, HeaderAction::LaunchSibling, "ZelkoReport.exe"},
        {IDD_SETTINGS_PAGE, IDC_SET_MAIL, HeaderAction::LaunchSibling, "ZelkoMail.exe"},
        {IDD_SETTINGS_PAGE, IDC_SET_BLOCK_LIST, HeaderAction::LaunchSibling, "TarnockBlockList.exe"},
        {IDD_OPTIMIZE_PAGE, IDC_OPT_START_PROGRAMS, HeaderAction::LaunchSibling, "TarnockStartProg.exe"},
        {IDD_MAIN, IDC_MAIN_TASK_MANAGER, HeaderAction::LaunchSibling, "TarnockTaskMgr.exe"},
        {IDD_MAIN, IDC_MAIN_TAB_UPDATE, HeaderAction::LiveUpdate, nullptr},
        {IDD_MALWARE_PAGE, IDC_PAGE_VENDOR, HeaderAction::VendorPage, nullptr},
    };
    for (const Case& c : cases)
    {
        const HeaderCommand* command = FindHeaderCommand(c.templateId, c.controlId);
        ASSERT_NE(nullptr, command) << c.templateId << "/" << c.controlId;
        EXPECT_TRUE(command->action == c.action) << c.templateId << "/" << c.controlId;
        // A null program compares as the empty string, so both sides still print on failure.
        EXPECT_EQ(std::string(c.program ? c.program : ""), command->program ? command->program : "");
    }
    // A control bound on one template is not found on another, and an unknown template finds
    // nothing.
    EXPECT_EQ(nullptr, FindHeaderCommand(IDD_MALWARE_PAGE, IDC_OPT_START_PROGRAMS));
    const int noSuchTemplate = 999;
    EXPECT_EQ(nullptr, FindHeaderCommand(noSuchTemplate, IDC_PAGE_VENDOR));
}

TEST(VendorPages, SiteAndPathJoinWithOneSlash)
{
    struct Case
    {
        const char* site;
        const char* path;
        const char* address;
    } cases[] = {
        {"http://127.0.0.1:8080", VendorUsePagePath, "http://127.0.0.1:8080/use.php"},
        {"http://127.0.0.1:8080/", VendorUsePagePath, "http://127.0.0.1:8080/use.php"},
        {"http://vendor.test", VendorDownloadsPagePath, "http://vendor.test/pds/pds.html"},
        {"http://vendor.test//", VendorRootPagePath, "http://vendor.test/"},
        {"http://vendor.test", "use.php", "http://vendor.test/use.php"},
    };
    // Trailing slashes on the site collapse to one, and a path without a leading slash gets one.
    // The root path yields the site followed by a single slash.
    for (const Case& c : cases)
        EXPECT_EQ(c.address, VendorPageAddress(c.site, c.path));
}
