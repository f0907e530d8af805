/*
 * Checks the pure helpers behind an optimizer run with table-driven cases. It covers the digit
 * strings that tick items and options, the rule table that picks a service start type, and the
 * text format of the service backup list. It also covers the mapping from platform and version
 * numbers to an OS code, the guard that refuses cleanup folders, and the naming of paired backup
 * files. No case touches the system, so each expectation follows from its inputs alone. Every loop
 * streams its input into the failure message so a broken row names itself.
 */
#include "platform/RefusedCleanupFolder.h"
#include "optimizer/BackupNames.h"
#include "optimizer/OsVersionCode.h"
#include "optimizer/RunStrings.h"
#include "optimizer/ServiceList.h"
#include "optimizer/ServiceRules.h"

#include <gtest/gtest.h>

TEST(RunStrings, ItemsAndOptionDigits)
{
    // Item i is ticked when character i is '1'. Index 11 is past the end of this 11-character
    // string and reads as unticked, as does any index into an empty string.
    const std::string items = "10001111011";
    const bool expected[] = {true, false, false, false, true, true, true, true, false, true, true};
    for (size_t i = 0; i < 11; ++i)
        EXPECT_EQ(expected[i], ItemTicked(items, i)) << i;
    EXPECT_FALSE(ItemTicked(items, 11));
    EXPECT_FALSE(ItemTicked("", 0));
    // OptionDigit returns the character at the given index and falls back to '0' when the string
    // is too short, so callers may pass options of any length.
    EXPECT_EQ('1', OptionDigit("010001", 1));
    EXPECT_EQ('1', OptionDigit("010001", 5));
    EXPECT_EQ('0', OptionDigit("01", 5)) << "missing digits count as 0";
    EXPECT_EQ('0', OptionDigit("", 1));
}

TEST(ServiceRules, FirstRuleThatApplies)
{
    struct Case
    {
        const char* name;
        int recommended;
        const char* options;
        int expected;
    };
    // Rules are tried in order and the first that applies wins. Options digit 1 brings in rule a,
    // digit 2 rule b, and a 0 at digit 5 turns on rule c. Names match without regard to case but
    // only as whole names. A service that no applicable rule names gets its recommended type back
    // unchanged, even 0.
    const Case cases[] = {
        {"RasAuto", 4, "010001", 3},           // a: dial-up keeps RasAuto on demand
        {"RasAuto", 4, "000000", 4},           // not in rule c: its recommendation
        {"RasMan", 4, "010001", 2},            // a
        {"RasMan", 4, "000000", 2},            // c
        {"RasMan", 4, "000001", 4},            // d
        {"TapiSrv", 3, "010001", 2},           // a
        {"ProtectedStorage", 4, "010001", 2},  // a
        {"ProtectedStorage", 4, "000000", 4},  // only rule a names it
        {"WZCSVC", 4, "001001", 2},            // b
        {"dnscache", 4, "001001", 2},          // b, names without case
        {"Dnscache", 4, "000001", 4},          // d
        {"Themes", 4, "000000", 2},            // c
        {"themes", 4, "000001", 4},            // d
        {"wuauserv", 3, "000000", 2},         {"BITS", 3, "000000", 2},
        {"srservice", 4, "000000", 2},        {"ALG", 4, "000000", 2},
        {"SharedAccess", 4, "000000", 2},     {"Alerter", 4, "011000", 4},  // no rule names it
        {"Alerter", 0, "000000", 0},          {"Themes", 4, "0", 2},  // a short option string: digit 5 counts as 0
        {"RasAutoX", 4, "010001", 4},                                 // whole names only
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, ChooseServiceStartType(c.name, c.recommended, c.options)) << c.name << " " << c.options;
}

TEST(ServiceList, WriteAndRead)
{
    // The writer emits the count line, then one "name type" line per service, each ended by CRLF;
    // -1 is written like any other type.
    std::string text = ServiceListCountLine(3) + ServiceListLine("Alerter", 4) + ServiceListLine("Spooler", 2) +
                       ServiceListLine("Gone", -1);
    EXPECT_EQ("3\r\nAlerter 4\r\nSpooler 2\r\nGone -1\r\n", text);
    // The count is kept as a floating value, hence the comparison with 3.0.
    ServiceList list = ParseServiceList(text);
    ASSERT_TRUE(list.hasCount);
    EXPECT_EQ(3.0, list.count);
    ASSERT_EQ(3u, list.entries.size());
    EXPECT_EQ("Spooler", list.entries[1].name);
    EXPECT_EQ(2, list.entries[1].startType);
    EXPECT_EQ(-1, list.entries[2].startType);
}

TEST(ServiceList, BadInputReadsWhatIsSound)
{
    struct Case
    {
        const char* text;
        bool hasCount;
        size_t entries;
    };
    // The parser keeps whatever sound prefix it finds. Without a numeric count it reads nothing.
    // Otherwise it takes entries while the entry index is below the count and stops at the first
    // malformed or missing line. With a count of 2.5, indices 0, 1 and 2 all fall below it, giving
    // three entries; with 0.5, only index 0 does.
    const Case cases[] = {
        {"", false, 0},                             // the Windows 98 backup: nothing to do
        {"abc\r\nX 2\r\n", false, 0},               // no count
        {"0\r\nA 2\r\n", true, 0},                  // a count of 0 changes nothing
        {"2\r\nA 2\r\n", true, 1},                  // fewer lines than counted
        {"3\r\nA 2\r\nB x\r\nC 3\r\n", true, 1},    // stops at the first bad line
        {"1\r\nA 2\r\nB 3\r\n", true, 1},           // never more than counted
        {"2.5\r\nA 2\r\nB 3\r\nC 4\r\n", true, 3},  // the count is read as a number
        {"0.5\r\nA 2\r\nB 3\r\n", true, 1},         // an entry while its index is below the count
        {"-4\r\nA 2\r\n", true, 0},
        {"nan\r\nA 2\r\n", false, 0},
        {"1e308\r\nA 2\r\n", true, 1},
        {"2\r\nA 99999999999\r\n", true, 0},  // out of range
        {"1\r\nName", true, 0},               // truncated
        {"  2 \t A 2\nB\n3 ", true, 2},       // any white space
    };
    for (const Case& c : cases)
    {
        ServiceList list = ParseServiceList(c.text);
        EXPECT_EQ(c.hasCount, list.hasCount) << c.text;
        EXPECT_EQ(c.entries, list.entries.size()) << c.text;
    }
}

TEST(OsVersionCode, FromPlatformAndVersion)
{
    struct Case
    {
        unsigned platform, major, minor;
        int expected;
    };
    // Platform 1 maps by version: 4.0 and 4.3 give 1, 4.10 and 4.50 give 2, 4.90 and 4.95 give 3,
    // major 3 gives 1 and major 5 gives 3. Platform 2 gives 4 below major 5, 5 for 5.0 and 6 from
    // 5.1 upward. Any other platform gives -1.
    const Case cases[] = {
        {1, 4, 0, 1}, {1, 4, 3, 1}, {1, 4, 10, 2}, {1, 4, 50, 2},  {1, 4, 90, 3}, {1, 4, 95, 3},
        {1, 3, 0, 1}, {1, 5, 0, 3}, {2, 3, 51, 4}, {2, 4, 0, 4},   {2, 5, 0, 5},  {2, 5, 1, 6},
        {2, 5, 2, 6}, {2, 6, 1, 6}, {2, 10, 0, 6}, {0, 3, 10, -1}, {3, 5, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, OsVersionCodeFor(c.platform, c.major, c.minor))
            << c.platform << " " << c.major << "." << c.minor;
}

TEST(RefusedCleanupFolder, RefusesRootsSystemAndProfileFolders)
{
    const std::vector<std::string> guarded = {"C:\\windows", "C:\\windows\\system32", "C:\\users\\root", ""};
    struct Case
    {
        const char* folder;
        bool refused;
    };
    // Paths compare without regard to case, slash style or a trailing separator. Drive roots,
    // share roots, a long-path prefixed root, and empty or relative paths are refused. So is a
    // guarded folder itself or a folder that contains one, while folders beneath a guarded one
    // pass. "windowsX" passes because matching works on whole path components.
    const Case cases[] = {
        {"C:\\users\\root\\Temp", false},
        {"C:\\users\\root\\Temp\\", false},
        {"C:\\windows\\Temp", false},
        {"C:\\", true},
        {"C:", true},
        {"d:\\", true},
        {"C:\\WINDOWS\\", true},
        {"c:/windows/system32", true},
        {"C:\\Users\\Root", true},
        {"C:\\users", true},  // holds the profile
        {"\\\\server\\share\\", true},
        {"\\\\server\\share\\temp", false},
        {"\\\\?\\C:\\", true},
        {"", true},
        {"Temp", true},  // relative
        {"C:\\windowsX", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.refused, IsRefusedCleanupFolder(c.folder, guarded)) << c.folder;
}

TEST(BackupNames, PairAndRunTimeFromTheRegistryBackupName)
{
    EXPECT_EQ("SysRegBackup_2026_01_02_03_04_05.reg", RegBackupName("2026_01_02_03_04_05"));
    EXPECT_EQ("SysSvcBackup_2026_01_02_03_04_05.dat", SvcBackupName("2026_01_02_03_04_05"));
    std::string svc, runTime;
    // Parsing a registry backup name yields the matching service backup name and the stamp
    // rewritten as a readable run time, with dashes in the date part and colons in the time part.
    ASSERT_TRUE(ParseRegBackupName("SysRegBackup_2026_01_02_03_04_05.reg", svc, runTime));
    EXPECT_EQ("SysSvcBackup_2026_01_02_03_04_05.dat", svc);
    EXPECT_EQ("2026-01-02 03:04:05", runTime);
    // Each rejected name breaks one requirement: the case-sensitive prefix, the exact .reg
    // extension, fixed-width numeric fields joined by underscores, or a non-empty stamp.
    const char* others[] = {
        "SysSvcBackup_2026_01_02_03_04_05.dat",
        "SysRegBackup_2026_01_02_03_04_05.reg.bak",
        "SysRegBackup_2026_01_02_03_04_5.reg",
        "SysRegBackup_2026-01-02_03_04_05.reg",
        "SysRegBackup_2026_01_02_03_04_0x.reg",
        "sysregbackup_2026_01_02_03_04_05.reg",
        "SysRegBackup_.reg",
        "",
    };
    for (const char* name : others)
        EXPECT_FALSE(ParseRegBackupName(name, svc, runTime)) << name;
}
