/*
 * Runs CStartProgManager against the live registry and startup folders of the machine. Each
 * fixture builds a test installation whose sealed start_prog table gives program names a level,
 * holds a CStartupStateGuard for the test's lifetime and records message boxes. The tests drive
 * three calls. Preview reports a verdict per entry and changes nothing. Clean removes entries,
 * appends their lines to StartProg.Dat, moves files into SystemBackup\StartProg and reports
 * counts. Restore puts entries back from that backup and deletes the list once it is empty. Each
 * test cleans first and restores afterwards, because Restore reads only what Clean wrote.
 */
#include "startup/StartProgManager.h"

#include "platform/FileExists.h"
#include "platform/ProgramDir.h"
#include "platform/ShellFolders.h"
#include "registry/RegistryView.h"
#include "store/DbConnection.h"
#include "store/FileBytes.h"
#include "store/SealedContainer.h"

#include "tests/kit/ScratchDir.h"
#include "tests/kit/BoxRecorder.h"
#include "tests/kit/ScratchKey.h"
#include "tests/startup/FixturePath.h"
#include "tests/startup/StartupStateGuard.h"
#include "tests/kit/Files.h"
#include "tests/kit/SealedDb.h"
#include "tests/kit/TestInstallation.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The buffer is zeroed, so a failed call returns an empty string instead of garbage.
std::string WindowsDir()
{
    char dir[MAX_PATH] = {};
    GetWindowsDirectoryA(dir, sizeof(dir));
    return dir;
}

// Returns an empty string when the variable is unset; the Run test asserts that it is not.
std::string ProgramFilesDir()
{
    char dir[MAX_PATH] = {};
    GetEnvironmentVariableA("ProgramFiles", dir, sizeof(dir));
    return dir;
}

class StartProg : public testing::Test
{
protected:
    // The database must exist before the manager is built, and both startup folders must resolve,
    // because several tests write shortcuts into them.
    void SetUp() override
    {
        MakeTestInstallation(dir.Path(), {"db"});
        MakeDatabase();
        guard.reset(new CStartupStateGuard(dir.File("held")));
        user = ShellFolderPath(CSIDL_STARTUP);
        common = ShellFolderPath(CSIDL_COMMON_STARTUP);
        ASSERT_FALSE(user.empty());
        ASSERT_FALSE(common.empty());
    }

    void TearDown() override
    {
        // The guard goes first, then placed paths in reverse order, so each file is deleted before
        // any folder Place created for it.
        guard.reset();
        for (auto it = placed.rbegin(); it != placed.rend(); ++it)
            CStartupStateGuard::RemoveTree(*it);
    }

    void MakeDatabase()
    {
        // The table names are upper case while the tested values use lower case, so matching
        // ignores case. Level D leads to removal and U keeps an entry. For Run values, K and NULL
        // give no verdict and the file check decides; a K shortcut is kept.
        MakeSealedDb(dir.File("db\\start_prog.xdb"),
                     {"CREATE TABLE start_prog (prog_name text UNIQUE, prog_level text);",
                      "INSERT INTO start_prog VALUES ('QTTASK.EXE','D'),('GUARD.EXE','U'),('KEEPER.EXE','K'),"
                      "('NULLPROG.EXE',NULL),('BAD.LNK','D'),('KEEP.LNK','K'),('GUARD.LNK','U');"});
    }

    // Copies a fixture to a place of the prefix; everything placed goes after the test.
    void Place(const char* fixture, const std::string& target)
    {
        // The parent folder is created only when missing, and only then recorded, so TearDown
        // never deletes a folder that existed before.
        std::string folder = target.substr(0, target.rfind('\\'));
        if (GetFileAttributesA(folder.c_str()) == INVALID_FILE_ATTRIBUTES)
        {
            ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr)) << folder;
            placed.push_back(folder);
        }
        // The copy refuses to overwrite an existing target, so a leftover file from elsewhere
        // fails the test instead of being replaced and later deleted.
        ASSERT_TRUE(CopyFileA(FixturePath(fixture).c_str(), target.c_str(), TRUE)) << target;
        placed.push_back(target);
    }

    // view: the flag of a registry view (0: the program's own).
    static void SetValue(HKEY hive, const char* key, const std::string& name, const std::string& data,
                         DWORD type = REG_SZ, REGSAM view = 0)
    {
        HKEY handle;
        // The view flag is ORed into the access mask, so the same key path can reach either
        // registry view.
        ASSERT_EQ(RegCreateKeyExA(hive, CStartupStateGuard::KeyPath(key).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | view,
                                  nullptr, &handle, nullptr),
                  ERROR_SUCCESS);
        // The size counts the terminating null so that the stored REG_SZ is properly terminated.
        ASSERT_EQ(RegSetValueExA(handle, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(data.c_str()),
                                 static_cast<DWORD>(data.size() + 1)),
                  ERROR_SUCCESS);
        RegCloseKey(handle);
    }

    // The value's data, or "<none>"; its type in *type.
    static std::string GetValue(HKEY hive, const std::string& path, const std::string& name, DWORD* type = nullptr,
                                REGSAM view = 0)
    {
        HKEY handle;
        if (RegOpenKeyExA(hive, path.c_str(), 0, KEY_READ | view, &handle) != ERROR_SUCCESS)
            return "<none>";
        std::vector<char> data(4096, 0);
        DWORD size = static_cast<DWORD>(data.size() - 1);
        DWORD kind = 0;
        LONG rc = RegQueryValueExA(handle, name.c_str(), nullptr, &kind, reinterpret_cast<BYTE*>(data.data()), &size);
        RegCloseKey(handle);
        // The type is reported even when the query fails.
        if (type)
            *type = kind;
        return rc == ERROR_SUCCESS ? std::string(data.data()) : "<none>";
    }

    static std::string Run(HKEY hive, const char* key, const std::string& name, DWORD* type = nullptr, REGSAM view = 0)
    {
        return GetValue(hive, CStartupStateGuard::KeyPath(key), name, type, view);
    }

    // Path of a file in the backup folder that Clean fills and Restore empties.
    std::string Backup(const std::string& name) const { return dir.File("SystemBackup\\StartProg\\" + name); }

    ScratchDir dir;
    std::unique_ptr<CStartupStateGuard> guard;
    std::vector<std::string> placed;
    // Records every message box shown during the test; most tests expect it to stay empty.
    BoxRecorder boxes;
    std::string user, common;
};

// A Run value to create, whether Clean must remove it, and its registry type.
struct RunCase
{
    const char* name;
    std::string data;
    bool removed;
    DWORD type;
};

TEST_F(StartProg, RunValuesJudgedByTableNamesPathsAndVersions)
{
    const std::string win = WindowsDir();
    const std::string sys = win + "\\system32";
    const std::string pf = ProgramFilesDir();
    // The first three characters of the Windows folder, such as "C:\", give the drive root for the
    // bare-name case.
    const std::string root = win.substr(0, 3);
    ASSERT_FALSE(pf.empty());
    // Which fixture is copied decides the file-content outcome: the company3.dll copy is removed,
    // the company4.dll copies pass, and a file without a version resource is removed.
    Place("company4.dll", sys + "\\kwzt_good4.dll");
    Place("company3.dll", sys + "\\kwzt_short3.dll");
    Place("company4.dll", root + "kwzt_root.exe");
    Place("company4.dll", pf + "\\K9\\kwzt_good.exe");
    Place("company4.dll", pf + "\\QX\\kwzt_good.exe");
    Place("company4.dll", pf + "\\KWZT_APP\\kwzt_good.exe");
    Place("company4.dll", pf + "\\KWZT_APP\\kwzt_noext");
    Place("company4.dll", pf + "\\KWZT_APP\\kwzt_hook.exe");
    Place("no_version.exe", pf + "\\KWZT_APP\\kwzt_plain.exe");
    Place("company4.dll", pf + "\\kwzt_good.exe");

    // The own program's name is kept wherever its path points. Table entries are judged by level,
    // and bare names are looked up in system32, where the drive root does not count. rundll32
    // lines are judged by their DLL. Unreadable or too-long data and expandable values are kept.
    // An argument holding a backslash leaves the file unresolved and the value removed.
    std::vector<RunCase> cases = {
        {"own", "C:\\Nowhere\\KwzMain.exe /boot", false, REG_SZ},
        {"table D", pf + "\\KWZT_APP\\qttask.exe", true, REG_SZ},
        {"table U", "C:\\Nowhere\\guard.exe", false, REG_SZ},
        {"table other level", "C:\\Nowhere\\keeper.exe", true, REG_SZ},  // no verdict: the missing file decides
        {"table NULL", "C:\\Nowhere\\nullprog.exe", true, REG_SZ},
        {"bare in drive root", "kwzt_root.exe", true, REG_SZ},
        {"bare in system32", "kwzt_good4.dll", false, REG_SZ},
        {"bare with short strings", "kwzt_short3.dll", true, REG_SZ},
        {"bare nowhere", "kwzt_nowhere.exe", true, REG_SZ},
        {"rundll32 good", "RUNDLL32.EXE " + sys + "\\kwzt_good4.dll,Entry", false, REG_SZ},
        {"rundll32 short", "rundll32.exe " + sys + "\\kwzt_short3.dll,Entry", true, REG_SZ},
        {"short folder", pf + "\\K9\\kwzt_good.exe", true, REG_SZ},
        {"QX folder", pf + "\\QX\\kwzt_good.exe", false, REG_SZ},
        {"normal folder", pf + "\\KWZT_APP\\kwzt_good.exe -tray", false, REG_SZ},
        {"directly in Program Files", pf + "\\kwzt_good.exe", true, REG_SZ},
        {"no extension", pf + "\\KWZT_APP\\kwzt_noext", true, REG_SZ},
        {"hook", pf + "\\KWZT_APP\\kwzt_hook.exe", true, REG_SZ},
        {"no version resource", pf + "\\KWZT_APP\\kwzt_plain.exe", true, REG_SZ},
        {"quoted short folder", "\"" + pf + "\\K9\\kwzt_good.exe\" /min", false, REG_SZ},
        {"argument with backslash", pf + "\\KWZT_APP\\kwzt_good.exe /log C:\\temp\\a.txt", true, REG_SZ},
        {"expandable", "%ProgramFiles%\\KWZT_APP\\kwzt_good.exe", false, REG_EXPAND_SZ},
        {"too long to read", "C:\\Nowhere\\" + std::string(1500, 'x') + ".exe", false, REG_SZ},
    };
    // These program names are kept even though their files are missing.
    for (const char* name : {"NETMANP.EXE", "RUNNMP.EXE", "ENTERNETFOLDER.EXE", "PPPOESERVICE.EXE", "ENTERNET.EXE",
                             "WRDIALER.EXE", "ahnsd.exe"})
        cases.push_back({name, std::string("C:\\Nowhere\\") + name, false, REG_SZ});
    for (const RunCase& c : cases)
        SetValue(HKEY_CURRENT_USER, "Run", c.name, c.data, c.type);
    // A machine value in RunServicesOnce shows that the machine's keys are scanned and written to
    // the list first.
    SetValue(HKEY_LOCAL_MACHINE, "RunServicesOnce", "machine", "C:\\Nowhere\\machine.exe");

    // The preview judges the same and changes nothing.
    CStartProgManager preview;
    std::vector<StartupEntryReport> reports;
    // Preview must leave every value in place and write no backup list.
    ASSERT_TRUE(preview.Preview(reports));
    ASSERT_EQ(reports.size(), cases.size());
    for (const RunCase& c : cases)
        EXPECT_EQ(Run(HKEY_CURRENT_USER, "Run", c.name), c.data) << c.name;
    EXPECT_FALSE(FileExists(Backup("StartProg.Dat").c_str()));

    CStartProgManager manager;
    int examined = 0, removed = 0;
    manager.Clean(examined, removed);
    // Starts at one for the machine's RunServicesOnce value.
    int expectedRemoved = 1;  // the machine's value
    for (const RunCase& c : cases)
    {
        bool gone = Run(HKEY_CURRENT_USER, "Run", c.name) == "<none>";
        EXPECT_EQ(gone, c.removed) << c.name;
        expectedRemoved += c.removed ? 1 : 0;
        // Each report for a Run value must give the same verdict that Clean carried out.
        for (const StartupEntryReport& r : reports)
        {
            if (r.name == c.name && r.kind == StartupEntryReport::RunValue)
            {
                EXPECT_EQ(r.remove, c.removed) << c.name << ": " << r.reason;
            }
        }
    }
    EXPECT_EQ(Run(HKEY_LOCAL_MACHINE, "RunServicesOnce", "machine"), "<none>");
    EXPECT_EQ(removed, expectedRemoved);
    // Examined comes out one below the number of entries looked at, as every test here expects.
    EXPECT_EQ(examined, static_cast<int>(cases.size()) + 1 - 1);
    EXPECT_TRUE(boxes.empty());

    // Each removed value appears as one formatted line; the list file is hidden.
    std::string list = FileText(Backup("StartProg.Dat"));
    EXPECT_NE(list.find("HKEY_CURRENT_USER|Software\\Microsoft\\Windows\\CurrentVersion\\Run|table D|" + pf +
                        "\\KWZT_APP\\qttask.exe\r\n"),
              std::string::npos)
        << list;
    EXPECT_EQ(list.find("HKEY_LOCAL_MACHINE|Software\\Microsoft\\Windows\\CurrentVersion\\RunServicesOnce|machine|"),
              0u)
        << "machines's keys come first";
    EXPECT_TRUE(GetFileAttributesA(Backup("StartProg.Dat").c_str()) & FILE_ATTRIBUTE_HIDDEN);

    // Restore puts every removed value back.
    CStartProgManager().Restore();
    for (const RunCase& c : cases)
        EXPECT_EQ(Run(HKEY_CURRENT_USER, "Run", c.name), c.data) << c.name;
    EXPECT_EQ(Run(HKEY_LOCAL_MACHINE, "RunServicesOnce", "machine"), "C:\\Nowhere\\machine.exe");
    EXPECT_FALSE(FileExists(Backup("StartProg.Dat").c_str()));
}

TEST_F(StartProg, StartupFolderFilesBackedUpAndRestored)
{
    // Shortcuts and other files are judged by the table: Bad is level D, keep is K and guard is U,
    // while unknown has no row. desktop.ini stays, and the folder named sub.lnk is not touched.
    WriteWholeFile(user + "\\unknown.lnk", "user shortcut");
    WriteWholeFile(user + "\\Bad.lnk", "bad");
    WriteWholeFile(user + "\\keep.lnk", "keep");
    WriteWholeFile(user + "\\guard.lnk", "guard");
    WriteWholeFile(user + "\\desktop.ini", "[.ShellClassInfo]");
    WriteWholeFile(user + "\\readme.txt", "text");
    ASSERT_TRUE(CreateDirectoryA((user + "\\sub.lnk").c_str(), nullptr));
    WriteWholeFile(common + "\\common.lnk", "common");
    // The common folder's unknown.lnk meets a backup slot already taken by the user's file of that
    // name, so it stays in place.
    WriteWholeFile(common + "\\unknown.lnk", "another shortcut of the same name");

    CStartProgManager manager;
    int examined = 0, removed = 0;
    manager.Clean(examined, removed);
    // unknown, Bad, readme and common go; the common unknown.lnk stays: its name is taken in the backup.
    EXPECT_EQ(removed, 4);
    EXPECT_EQ(examined, 4 - 1);
    for (const char* gone : {"\\unknown.lnk", "\\Bad.lnk", "\\readme.txt"})
        EXPECT_FALSE(FileExists((user + gone).c_str())) << gone;
    for (const char* kept : {"\\keep.lnk", "\\guard.lnk", "\\desktop.ini"})
        EXPECT_TRUE(FileExists((user + kept).c_str())) << kept;
    EXPECT_NE(GetFileAttributesA((user + "\\sub.lnk").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(FileExists((common + "\\common.lnk").c_str()));
    EXPECT_EQ(FileText(common + "\\unknown.lnk"), "another shortcut of the same name");
    EXPECT_EQ(FileText(Backup("unknown.lnk")), "user shortcut");
    EXPECT_EQ(FileText(Backup("Bad.lnk")), "bad");
    EXPECT_EQ(FileText(Backup("common.lnk")), "common");
    // No registry value went, yet the list file exists and is empty.
    EXPECT_EQ(FileText(Backup("StartProg.Dat")), "");

    CStartProgManager().Restore();
    EXPECT_EQ(FileText(user + "\\unknown.lnk"), "user shortcut");
    EXPECT_EQ(FileText(user + "\\Bad.lnk"), "bad");
    // Restore puts shortcuts from either folder back into the user's startup folder.
    EXPECT_EQ(FileText(user + "\\common.lnk"), "common");  // back, but into the user's folder
    EXPECT_FALSE(FileExists((common + "\\common.lnk").c_str()));
    EXPECT_FALSE(FileExists(Backup("unknown.lnk").c_str()));
    EXPECT_FALSE(FileExists(Backup("common.lnk").c_str()));
    // Only shortcuts come back.
    EXPECT_FALSE(FileExists((user + "\\readme.txt").c_str()));
    EXPECT_EQ(FileText(Backup("readme.txt")), "text");
    EXPECT_FALSE(FileExists(Backup("StartProg.Dat").c_str()));
}

TEST_F(StartProg, TwoCleansThenOneRestoreInFileOrder)
{
    // The first Clean removes three values; the second adds a new Dup and a machine value whose
    // data contains a pipe.
    SetValue(HKEY_CURRENT_USER, "Run", "Dup", "C:\\Nowhere\\one.exe");
    SetValue(HKEY_CURRENT_USER, "Run", "Expand", "%SystemRoot%\\Nowhere\\first.exe", REG_EXPAND_SZ);
    std::string longData = "C:\\Nowhere\\" + std::string(1000, 'L') + ".exe";  // 1015 bytes: one line
    SetValue(HKEY_CURRENT_USER, "RunOnce", "Long", longData);
    int examined = 0, removed = 0;
    CStartProgManager().Clean(examined, removed);
    EXPECT_EQ(removed, 3);

    SetValue(HKEY_CURRENT_USER, "Run", "Dup", "C:\\Nowhere\\two.exe");
    SetValue(HKEY_LOCAL_MACHINE, "RunOnce", "Second", "C:\\Nowhere\\second.exe|with bar");
    examined = removed = 0;
    CStartProgManager().Clean(examined, removed);
    EXPECT_EQ(removed, 2);
    // Two removals show as one examined, the same offset seen in the other tests.
    EXPECT_EQ(examined, 1);

    const std::string base = "Software\\Microsoft\\Windows\\CurrentVersion\\";
    // A second Clean appends to the list instead of replacing it, machine keys first within each
    // run.
    std::string expected = "HKEY_CURRENT_USER|" + base +
                           "Run|Dup|C:\\Nowhere\\one.exe\r\n"
                           "HKEY_CURRENT_USER|" +
                           base +
                           "Run|Expand|%SystemRoot%\\Nowhere\\first.exe\r\n"
                           "HKEY_CURRENT_USER|" +
                           base + "RunOnce|Long|" + longData +
                           "\r\n"
                           "HKEY_LOCAL_MACHINE|" +
                           base +
                           "RunOnce|Second|C:\\Nowhere\\second.exe|with bar\r\n"
                           "HKEY_CURRENT_USER|" +
                           base + "Run|Dup|C:\\Nowhere\\two.exe\r\n";
    EXPECT_EQ(FileText(Backup("StartProg.Dat")), expected);

    CStartProgManager().Restore();
    // Lines are restored in file order, so the second Dup overwrites the first. An expandable
    // value returns as REG_SZ with its text unexpanded.
    EXPECT_EQ(Run(HKEY_CURRENT_USER, "Run", "Dup"), "C:\\Nowhere\\two.exe");  // the later line wins
    DWORD type = 0;
    EXPECT_EQ(Run(HKEY_CURRENT_USER, "Run", "Expand", &type), "%SystemRoot%\\Nowhere\\first.exe");
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(Run(HKEY_CURRENT_USER, "RunOnce", "Long"), longData);
    EXPECT_EQ(Run(HKEY_LOCAL_MACHINE, "RunOnce", "Second"), "C:\\Nowhere\\second.exe|with bar");
    EXPECT_FALSE(FileExists(Backup("StartProg.Dat").c_str()));
}

// A value whose backup line would come back under another name, in another key or as
// another type is never removed: the clean-up keeps it and says so.
TEST_F(StartProg, ValuesTheirLineCannotPutBackAreKeptAndReported)
{
    struct Raw
    {
        const char* name;
        DWORD type;
        std::string bytes;
    };
    // The raw bytes keep their exact type and length. A pipe or backslash in the name would land
    // elsewhere on restore, and REG_DWORD or REG_MULTI_SZ data has no place in a text line.
    const Raw kept[] = {
        {"Bar|name", REG_SZ, std::string("C:\\Nowhere\\bar.exe\0", 19)},
        {"Sub\\name", REG_SZ, std::string("C:\\Nowhere\\sub.exe\0", 19)},
        {"Word", REG_DWORD, std::string("A\0\0\0", 4)},
        {"Multi", REG_MULTI_SZ, std::string("C:\\Nowhere\\m.exe\0second\0\0", 25)},
    };
    HKEY run;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, CStartupStateGuard::KeyPath("Run").c_str(), 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &run, nullptr),
              ERROR_SUCCESS);
    for (const Raw& raw : kept)
        ASSERT_EQ(RegSetValueExA(run, raw.name, 0, raw.type, reinterpret_cast<const BYTE*>(raw.bytes.data()),
                                 static_cast<DWORD>(raw.bytes.size())),
                  ERROR_SUCCESS)
            << raw.name;
    SetValue(HKEY_CURRENT_USER, "Run", "Plain", "C:\\Nowhere\\plain.exe");

    CStartProgManager preview;
    std::vector<StartupEntryReport> reports;
    ASSERT_TRUE(preview.Preview(reports));
    // KeptUnrestorable lists the four values that Preview keeps only because their line could not
    // restore them.
    EXPECT_EQ(preview.KeptUnrestorable().size(), 4u);
    for (const StartupEntryReport& r : reports)
        EXPECT_EQ(r.remove, r.name == "Plain") << r.name << ": " << r.reason;

    CStartProgManager manager;
    int examined = 0, removed = 0;
    manager.Clean(examined, removed);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(examined, 5 - 1);
    std::vector<std::string> names;
    for (const StartupEntryReport& r : manager.KeptUnrestorable())
    {
        names.push_back(r.name);
        EXPECT_EQ(r.location, "HKEY_CURRENT_USER\\" + CStartupStateGuard::KeyPath("Run"));
        EXPECT_NE(r.reason.find("its backup line could not put it back"), std::string::npos) << r.reason;
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Bar|name", "Multi", "Sub\\name", "Word"}));
    // The kept values must be untouched in type, size and bytes.
    for (const Raw& raw : kept)
    {
        std::vector<BYTE> data(64);
        DWORD size = static_cast<DWORD>(data.size());
        DWORD type = 0;
        ASSERT_EQ(RegQueryValueExA(run, raw.name, nullptr, &type, data.data(), &size), ERROR_SUCCESS) << raw.name;
        EXPECT_EQ(type, raw.type) << raw.name;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(data.data()), size), raw.bytes) << raw.name;
    }
    RegCloseKey(run);
    EXPECT_EQ(Run(HKEY_CURRENT_USER, "Run", "Plain"), "<none>");
    std::string list = FileText(Backup("StartProg.Dat"));
    EXPECT_EQ(list, "HKEY_CURRENT_USER|" + CStartupStateGuard::KeyPath("Run") + "|Plain|C:\\Nowhere\\plain.exe\r\n");

    CStartProgManager().Restore();
    EXPECT_EQ(Run(HKEY_CURRENT_USER, "Run", "Plain"), "C:\\Nowhere\\plain.exe");
    // After Restore, neither a value "Bar" nor a key Run\Sub may have appeared.
    EXPECT_EQ(Run(HKEY_CURRENT_USER, "Run", "Bar"), "<none>");
    EXPECT_EQ(GetValue(HKEY_CURRENT_USER, CStartupStateGuard::KeyPath("Run") + "\\Sub", "name"), "<none>");
    EXPECT_FALSE(FileExists(Backup("StartProg.Dat").c_str()));
    // Deletes Run\Sub in case an earlier run left it behind.
    RegDeleteKeyA(HKEY_CURRENT_USER, (CStartupStateGuard::KeyPath("Run") + "\\Sub").c_str());
}

// On 64-bit Windows the machine's Run keys exist in two registry views: a value of the
// view this program does not see by default is listed with its view, removed there
// and put back there, beside a value of the same name in the own view.
TEST_F(StartProg, RunValuesOfBothRegistryViews)
{
    // The test needs a second registry view, which only 64-bit Windows provides.
    if (!OtherRegistryViewExists())
        GTEST_SKIP() << "32-bit Windows has one registry view";
    const REGSAM other = RegistryViewFlag(OtherRegistryView());
    const std::string own = RegistryViewName(OwnRegistryView());
    const std::string otherName = RegistryViewName(OtherRegistryView());
    SetValue(HKEY_LOCAL_MACHINE, "Run", "KwztTwin", "C:\\Nowhere\\own view.exe");
    SetValue(HKEY_LOCAL_MACHINE, "Run", "KwztTwin", "C:\\Nowhere\\other view.exe /x", REG_SZ, other);
    SetValue(HKEY_LOCAL_MACHINE, "RunOnce", "KwztOnce", "%SystemRoot%\\Nowhere\\once.exe", REG_EXPAND_SZ, other);
    // KWZMain.exe in another case is still the own program, so this value is kept in the other
    // view too.
    SetValue(HKEY_LOCAL_MACHINE, "Run", "KwztZSelf", "C:\\Nowhere\\KWZMain.exe /boot", REG_SZ, other);
    SetValue(HKEY_CURRENT_USER, "Run", "KwztUser", "C:\\Nowhere\\user.exe");
    if (OtherRegistryView() == ERegView::Bits32)
    {
        EXPECT_EQ(
            GetValue(HKEY_LOCAL_MACHINE, "Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Run", "KwztTwin"),
            "C:\\Nowhere\\other view.exe /x")
            << "the 32-bit view is stored below Wow6432Node";
    }

    CStartProgManager preview;
    std::vector<StartupEntryReport> reports;
    ASSERT_TRUE(preview.Preview(reports));
    std::vector<std::string> seen;
    for (const StartupEntryReport& r : reports)
        seen.push_back(r.name + "@" + r.view + (r.remove ? " remove" : " keep"));
    // Reports list the own view's machine values first, then the other view's in key order.
    // HKEY_CURRENT_USER values carry no view name because both views share them.
    EXPECT_EQ(seen, (std::vector<std::string>{"KwztTwin@" + own + " remove", "KwztTwin@" + otherName + " remove",
                                              "KwztZSelf@" + otherName + " keep", "KwztOnce@" + otherName + " remove",
                                              "KwztUser@ remove"}))
        << "the own view first; the user's keys are shared and listed once";

    int examined = 0, removed = 0;
    CStartProgManager().Clean(examined, removed);
    EXPECT_EQ(removed, 4);
    EXPECT_EQ(examined, 5 - 1);
    EXPECT_EQ(Run(HKEY_LOCAL_MACHINE, "Run", "KwztTwin"), "<none>");
    EXPECT_EQ(Run(HKEY_LOCAL_MACHINE, "Run", "KwztTwin", nullptr, other), "<none>");
    EXPECT_EQ(Run(HKEY_LOCAL_MACHINE, "RunOnce", "KwztOnce", nullptr, other), "<none>");
    EXPECT_EQ(Run(HKEY_LOCAL_MACHINE, "Run", "KwztZSelf", nullptr, other), "C:\\Nowhere\\KWZMain.exe /boot");
    const std::string base = "Software\\Microsoft\\Windows\\CurrentVersion\\";
    // Only other-view lines carry the ":view" mark after the hive.
    EXPECT_EQ(FileText(Backup("StartProg.Dat")),
              "HKEY_LOCAL_MACHINE|" + base + "Run|KwztTwin|C:\\Nowhere\\own view.exe\r\n" +
                  "HKEY_LOCAL_MACHINE:" + otherName + "|" + base + "Run|KwztTwin|C:\\Nowhere\\other view.exe /x\r\n" +
                  "HKEY_LOCAL_MACHINE:" + otherName + "|" + base +
                  "RunOnce|KwztOnce|%SystemRoot%\\Nowhere\\once.exe\r\n" + "HKEY_CURRENT_USER|" + base +
                  "Run|KwztUser|C:\\Nowhere\\user.exe\r\n");

    // A line of an older file, without a view, still comes back into the own view.
    std::string old = "HKEY_LOCAL_MACHINE|" + base + "Run|KwztOld|C:\\Nowhere\\old.exe\r\n";
    // An appended line without a view must be restored into the own view only.
    WriteWholeFile(Backup("StartProg.Dat"), FileText(Backup("StartProg.Dat")) + old);
    CStartProgManager().Restore();
    DWORD type = 0;
    EXPECT_EQ(Run(HKEY_LOCAL_MACHINE, "Run", "KwztTwin", &type), "C:\\Nowhere\\own view.exe");
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    type = 0;
    EXPECT_EQ(Run(HKEY_LOCAL_MACHINE, "Run", "KwztTwin", &type, other), "C:\\Nowhere\\other view.exe /x");
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(Run(HKEY_LOCAL_MACHINE, "RunOnce", "KwztOnce", nullptr, other), "%SystemRoot%\\Nowhere\\once.exe");
    EXPECT_EQ(Run(HKEY_LOCAL_MACHINE, "RunOnce", "KwztOnce"), "<none>") << "not into the own view";
    EXPECT_EQ(Run(HKEY_CURRENT_USER, "Run", "KwztUser"), "C:\\Nowhere\\user.exe");
    EXPECT_EQ(Run(HKEY_LOCAL_MACHINE, "Run", "KwztOld"), "C:\\Nowhere\\old.exe");
    EXPECT_EQ(Run(HKEY_LOCAL_MACHINE, "Run", "KwztOld", nullptr, other), "<none>");
    EXPECT_FALSE(FileExists(Backup("StartProg.Dat").c_str()));
    EXPECT_TRUE(boxes.empty());
}

// A 32-bit program's value names its files as 32-bit programs see them: the 64-bit
// program also looks in the 32-bit System folder and the 32-bit Program Files, for
// values of the 32-bit view only.
TEST_F(StartProg, FilesOfThirtyTwoBitValuesWhereThirtyTwoBitProgramsSeeThem)
{
    // Only a 64-bit program has to map paths the way 32-bit programs see them.
    if (OwnRegistryView() != ERegView::Bits64)
        GTEST_SKIP() << "the 64-bit program's view of 32-bit values";
    char wow[MAX_PATH] = {}, x86[MAX_PATH] = {};
    ASSERT_NE(GetSystemWow64DirectoryA(wow, sizeof(wow)), 0u);
    ASSERT_NE(GetEnvironmentVariableA("ProgramFiles(x86)", x86, sizeof(x86)), 0u);
    // The files exist only in the 32-bit System folder and in Program Files (x86).
    Place("company4.dll", std::string(wow) + "\\kwzt_wow4.dll");
    Place("company4.dll", std::string(x86) + "\\KWZT_WOW\\kwzt_wow.exe");
    const REGSAM bits32 = RegistryViewFlag(ERegView::Bits32);
    struct Case
    {
        const char* name;
        const char* data;
        DWORD type;
    };
    const Case cases[] = {
        {"WowBare", "kwzt_wow4.dll", REG_SZ},
        {"WowSystem", "%SystemRoot%\\system32\\kwzt_wow4.dll", REG_EXPAND_SZ},
        {"WowProgram", "%ProgramFiles%\\KWZT_WOW\\kwzt_wow.exe -tray", REG_EXPAND_SZ},
    };
    // Each value is written identically into both views, so any difference in verdict comes from
    // the view alone.
    for (const Case& c : cases)
    {
        SetValue(HKEY_LOCAL_MACHINE, "Run", c.name, c.data, c.type, bits32);
        SetValue(HKEY_LOCAL_MACHINE, "Run", c.name, c.data, c.type);
    }
    CStartProgManager preview;
    std::vector<StartupEntryReport> reports;
    ASSERT_TRUE(preview.Preview(reports));
    ASSERT_EQ(reports.size(), 6u);
    // Only the 64-bit view's copies are removed; in the 32-bit view the bare name,
    // %SystemRoot%\system32 and %ProgramFiles% all resolve to the placed files.
    for (const StartupEntryReport& r : reports)
        EXPECT_EQ(r.remove, r.view == "64") << r.name << " of the " << r.view << "-bit view: " << r.reason;
}

TEST_F(StartProg, RestoreKeepsWhatItCannotPutBack)
{
    // A scratch key receives the good line's value, so the restore target exists only for this
    // test.
    ScratchKey restoreKey;
    CreateDirectoryA(dir.File("SystemBackup").c_str(), nullptr);
    CreateDirectoryA(dir.File("SystemBackup\\StartProg").c_str(), nullptr);
    const std::string good = std::string("HKEY_CURRENT_USER|") + restoreKey.Path() + "|Name|C:\\a.exe\r\n";
    // A line without separators and a line without a key path stay in the list after every
    // Restore.
    const std::string damaged = "a line without separators\r\nHKEY_CURRENT_USER||Name|no key path\r\n";
    WriteWholeFile(Backup("StartProg.Dat"), good + damaged);
    // A backup shortcut whose name is taken by a different file, and one blocked by a folder.
    WriteWholeFile(Backup("taken.lnk"), "backup");
    WriteWholeFile(user + "\\taken.lnk", "the user's own");
    WriteWholeFile(Backup("blocked.lnk"), "blocked");
    ASSERT_TRUE(CreateDirectoryA((user + "\\blocked.lnk").c_str(), nullptr));
    WriteWholeFile(Backup("same.lnk"), "same");
    WriteWholeFile(user + "\\same.lnk", "same");

    // While the list is held open elsewhere the registry part waits; the list stays.
    HANDLE held = CreateFileA(Backup("StartProg.Dat").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    CStartProgManager().Restore();
    CloseHandle(held);
    EXPECT_EQ(GetValue(HKEY_CURRENT_USER, restoreKey.Path(), "Name"), "<none>");
    EXPECT_EQ(FileText(Backup("StartProg.Dat")), good + damaged);

    CStartProgManager().Restore();
    EXPECT_EQ(GetValue(HKEY_CURRENT_USER, restoreKey.Path(), "Name"), "C:\\a.exe");
    // The second Restore writes the good line and removes only it, keeping the damaged lines for a
    // later attempt.
    EXPECT_EQ(FileText(Backup("StartProg.Dat")), damaged);
    EXPECT_EQ(FileText(Backup("taken.lnk")), "backup");
    EXPECT_EQ(FileText(user + "\\taken.lnk"), "the user's own");
    EXPECT_EQ(FileText(Backup("blocked.lnk")), "blocked");
    EXPECT_FALSE(FileExists(Backup("same.lnk").c_str()));
    EXPECT_TRUE(boxes.empty());
}

// Counts *.gdb files in the internet cache folder, so a test can see whether a working copy is
// left behind.
int WorkingCopies()
{
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((InternetCacheFolder() + "\\*.gdb").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return 0;
    int count = 0;
    do
        ++count;
    while (FindNextFileA(find, &found));
    FindClose(find);
    return count;
}

TEST_F(StartProg, MissingOrDamagedDatabaseRemovesNothing)
{
    struct Case
    {
        const char* what;
        const char* container;  // nullptr: no container at all
        size_t boxes;
    };
    // A missing container shows one message box; a file that is not a sealed container shows none.
    // Neither case may remove anything.
    const Case cases[] = {{"missing", nullptr, 1}, {"not a container", "garbage, not a sealed database", 0}};
    for (const Case& c : cases)
    {
        std::string container = dir.File("db\\start_prog.xdb");
        DeleteFileA(container.c_str());
        if (c.container)
            WriteWholeFile(container, c.container);
        boxes.clear();
        SetValue(HKEY_CURRENT_USER, "Run", "nowhere", "kwzt_nowhere.exe");
        WriteWholeFile(user + "\\unknown.lnk", "user shortcut");
        int copies = WorkingCopies();
        int examined = 0, removed = 0;
        CStartProgManager().Clean(examined, removed);
        ASSERT_EQ(boxes.size(), c.boxes) << c.what;
        if (c.boxes)
        {
            EXPECT_EQ(boxes[0].text, "DataBase 파일이 존재하지 않습니다. 확인하고 다시 시도해 주십시오.");
        }
        EXPECT_EQ(removed, 0) << c.what;
        EXPECT_EQ(examined, 0) << c.what;  // one value, no file, minus one
        EXPECT_EQ(Run(HKEY_CURRENT_USER, "Run", "nowhere"), "kwzt_nowhere.exe") << c.what;
        EXPECT_TRUE(FileExists((user + "\\unknown.lnk").c_str())) << c.what;
        // The number of working copies must match the count from before the Clean.
        EXPECT_EQ(WorkingCopies(), copies) << c.what << ": the working copy is deleted";
    }
}

// Starts a copy of the no-version fixture with the argument "sleep". The command line goes in a
// writable string because CreateProcessA may modify it. The thread handle is closed at once, and
// the process handle, or null on failure, is returned for the caller to wait on and close.
HANDLE StartHelper(const std::string& path)
{
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    std::string command = "\"" + path + "\" sleep";
    if (!CreateProcessA(path.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return nullptr;
    CloseHandle(pi.hThread);
    return pi.hProcess;
}

TEST_F(StartProg, EndsTheRunningHelperOfARemovedEntry)
{
    // Same file name in two folders: only the one the entry names ends.
    std::string helper = dir.File("kwzt_helper.exe");
    CreateDirectoryA(dir.File("other").c_str(), nullptr);
    std::string twin = dir.File("other\\kwzt_helper.exe");
    std::string bare = dir.File("kwzt_bare.exe");
    for (const std::string& path : {helper, twin, bare})
        ASSERT_TRUE(CopyFileA(FixturePath("no_version.exe").c_str(), path.c_str(), FALSE));
    HANDLE byPath = StartHelper(helper);
    HANDLE sameName = StartHelper(twin);
    HANDLE byName = StartHelper(bare);
    ASSERT_TRUE(byPath && sameName && byName);
    // Gives the three processes time to start before Clean looks for running helpers.
    Sleep(300);
    // The quoted full path means only the process at exactly that path may end, not its twin in
    // the other folder.
    SetValue(HKEY_CURRENT_USER, "Run", "Helper", "\"" + helper + "\" sleep");
    SetValue(HKEY_CURRENT_USER, "Run", "Bare", "kwzt_bare.exe");  // no path known: its name decides

    int examined = 0, removed = 0;
    CStartProgManager().Clean(examined, removed);
    EXPECT_EQ(removed, 2);
    EXPECT_EQ(WaitForSingleObject(byPath, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(byName, 5000), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeProcess(byPath, &code);
    // An exit code of 0xFFFFFFFF shows the manager ended the process rather than the process
    // exiting by itself.
    EXPECT_EQ(code, 0xFFFFFFFFu);
    EXPECT_EQ(WaitForSingleObject(sameName, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "a twin elsewhere keeps running";
    // Ends the helpers still running, such as the twin, and closes every handle.
    for (HANDLE process : {byPath, sameName, byName})
    {
        TerminateProcess(process, 0);
        WaitForSingleObject(process, 5000);
        CloseHandle(process);
    }
}

}  // namespace
