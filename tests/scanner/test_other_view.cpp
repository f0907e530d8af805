// 64-bit Windows: keys and files that a program of the other kind sees are looked for
// in that view and folder too, cured where they were found, and kept in the quarantine
// so that they come back there; every protection holds in both folders.
#include "platform/FsRedirection.h"
#include "platform/ProtectedFolders.h"
#include "platform/RefusedCleanupFolder.h"
#include "platform/Wow64.h"
#include "registry/RegistryView.h"
#include "scanner/KeyViews.h"
#include "scanner/MalwareScanner.h"
#include "scanner/Quarantine.h"
#include "store/FileBytes.h"

#include "tests/scanner/ScannerTestKit.h"
#include "tests/kit/Files.h"
#include "tests/kit/RegText.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace scannertest;

namespace {

// Tests that a 64-bit build on 64-bit Windows also reads registry rows in the 32-bit view and
// finds file traces in SysWOW64 and the x86 Program Files folder. The OtherView fixture writes
// keys with explicit KEY_WOW64_* flags and plants files it records in planted. It wipes both views
// and those files before and after each test. Scan only counts matches for a row, while CureKeys
// and CureFiles pass true so the engine cures. ViewKey, ViewClass and ProgramFolder name the
// test's own key, class and folder in both views.
const char ViewKey[] = "Software\\KwzTestView";
const char ViewClass[] = "CLSID\\{22222222-0000-0000-0000-000000000071}";
const char ProgramFolder[] = "KwzViewTest";

// Removes root\path with everything below it, in one view.
void RemoveKey(HKEY root, const std::string& path, REGSAM view)
{
    // Children are collected and the handle closed before recursing, because RegDeleteKeyExA
    // removes only a key without subkeys; a key that cannot be opened in this view is left as it
    // is.
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ | KEY_WRITE | view, &key) != ERROR_SUCCESS)
        return;
    std::vector<std::string> children;
    char name[512];
    for (DWORD i = 0;; ++i)
    {
        // Reset on each pass because RegEnumKeyExA overwrites it with the name's length, which
        // would cap the next name.
        DWORD length = sizeof(name);
        if (RegEnumKeyExA(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        children.push_back(name);
    }
    RegCloseKey(key);
    for (const std::string& child : children)
        RemoveKey(root, path + "\\" + child, view);
    // The view flag keeps the deletion in the same view the enumeration used.
    RegDeleteKeyExA(root, path.c_str(), view, 0);
}

void SetViewText(HKEY root, const std::string& path, const char* name, const std::string& text, REGSAM view)
{
    HKEY key = nullptr;
    // Creates the key in the given view if needed; a null name sets the key's default value.
    ASSERT_EQ(ERROR_SUCCESS,
              RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | view, nullptr, &key, nullptr));
    // The size counts the terminating zero that REG_SZ data carries.
    EXPECT_EQ(ERROR_SUCCESS, RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                            static_cast<DWORD>(text.size() + 1)));
    RegCloseKey(key);
}

std::string ViewText(HKEY root, const std::string& path, const char* name, REGSAM view)
{
    HKEY key = nullptr;
    // Returns marker strings instead of failing, so a missing key or value can be compared with
    // EXPECT_EQ directly.
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ | view, &key) != ERROR_SUCCESS)
        return "<no key>";
    char data[256] = {};
    // One byte short of the buffer keeps a terminating zero; data of 256 bytes or more fails with
    // ERROR_MORE_DATA and reads as <no value>.
    DWORD size = sizeof(data) - 1;
    LONG rc = RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS ? std::string(data) : "<no value>";
}

// One spelling per path, whatever the case: the views may differ in both.
std::string FoldedPath(std::string path)
{
    std::replace(path.begin(), path.end(), '/', '\\');
    // Only ASCII letters change, e.g. c:/Windows/SysWOW64 becomes C:\WINDOWS\SYSWOW64.
    std::transform(path.begin(), path.end(), path.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
    return path;
}

// The buffer starts zeroed, so a failed query yields an empty string.
std::string Folder(UINT(WINAPI* query)(LPSTR, UINT))
{
    char path[MAX_PATH] = {};
    query(path, MAX_PATH);
    return path;
}

// The registry value ProgramFilesDir (x86) and its 64-bit twin, as the 64-bit view names them.
std::string ProgramFilesFolder(const char* value)
{
    // On failure this returns <no key> or <no value>, which the existence checks in SetUp then
    // reject.
    return ViewText(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", value, KEY_WOW64_64KEY);
}

// Each test gets a fresh engine built over a single signature file, so Db() can always take
// SignatureFiles()[0]; the n passed to Scan and the cure helpers is the input number of the row to
// match.
class OtherView : public ScannerSandbox
{
protected:
    void SetUp() override
    {
        // The skip comes after base setup because gtest still runs TearDown for a test skipped in
        // SetUp.
        ScannerSandbox::SetUp();
        // These tests run the 64-bit program in a 64-bit prefix: its other view is the 32-bit one.
        if (sizeof(void*) != 8 || !IsWindows64Bit())
            GTEST_SKIP() << "the other view exists for a 64-bit program on 64-bit Windows";
        other = OtherRegistryView();
        // Confirms the other view is the 32-bit one, the flag the helpers above pass explicitly.
        ASSERT_EQ(static_cast<REGSAM>(KEY_WOW64_32KEY), RegistryViewFlag(other));
        system32 = Folder(GetSystemDirectoryA);
        sysWow64 = SystemWow64Folder();
        ASSERT_FALSE(sysWow64.empty());
        ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(sysWow64.c_str())) << sysWow64;
        programFilesX86 = ProgramFilesFolder("ProgramFilesDir (x86)");
        ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(programFilesX86.c_str())) << programFilesX86;
        // Clears leftovers of an aborted earlier run before the signature is installed.
        CleanViews();
        // The engine is built only after the signature is installed, so it loads exactly that one
        // file, as the next assertion checks.
        InstallSignature("other_view", 1);
        engine = std::make_unique<CMalwareScanner>();
        ASSERT_EQ(1u, engine->SignatureFiles().size());
    }
    void TearDown() override
    {
        engine.reset();
        CleanViews();
        ScannerSandbox::TearDown();
    }

    void CleanViews()
    {
        // 0 is the program's own 64-bit view; both are cleared because a test may write either
        // one.
        for (REGSAM view : {static_cast<REGSAM>(0), static_cast<REGSAM>(KEY_WOW64_32KEY)})
        {
            RemoveKey(HKEY_LOCAL_MACHINE, ViewKey, view);
            RemoveKey(HKEY_CLASSES_ROOT, ViewClass, view);
        }
        for (const std::string& file : planted)
            DeleteFileA(file.c_str());
        planted.clear();
        // Succeeds only on an empty folder, so the planted files are deleted first and a folder
        // with other content stays.
        RemoveDirectoryA((programFilesX86 + "\\" + ProgramFolder).c_str());
    }

    // A file of ours; removed again after the test. An existing file is never touched.
    bool Plant(const std::string& path, const std::string& text)
    {
        // Returning false keeps an existing file out of planted, so CleanViews never deletes it.
        if (FileExists(path))
            return false;
        WriteWholeFile(path, text);
        planted.push_back(path);
        return true;
    }

    int Scan(int n)
    {
        // Sum of registry and file matches for row n with cure off.
        return engine->MatchRegistryPatterns(Db(), n, false) + engine->MatchFilePatterns(Db(), n, false);
    }
    int CureKeys(int n) { return engine->MatchRegistryPatterns(Db(), n, true); }
    int CureFiles(int n) { return engine->MatchFilePatterns(Db(), n, true); }
    CDbConnection& Db() { return engine->SignatureFiles()[0]->Connection(); }

    // Set in SetUp from OtherRegistryView.
    ERegView other = ERegView::Bits32;
    std::string system32;
    std::string sysWow64;
    std::string programFilesX86;
    std::vector<std::string> planted;
    std::unique_ptr<CMalwareScanner> engine;
};

// Per the table, HKLM Software and its Classes, HKCR and HKCU Software\Classes\CLSID count as
// having two views, whatever the letter case. Paths already under Wow6432Node, look-alikes such as
// SoftwareX, System, other HKCU keys and HKEY_USERS do not.
TEST(KeyViews, RowsOnRedirectedKeysAreReadInBothViews)
{
    struct Case
    {
        HKEY root;
        const char* path;
        bool both;
    } cases[] = {
        {HKEY_LOCAL_MACHINE, "Software\\Evil", true},
        {HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\clsid\\{x}\\InprocServer32", true},
        {HKEY_LOCAL_MACHINE, "Software\\Wow6432Node\\Evil", false},
        {HKEY_LOCAL_MACHINE, "SoftwareX\\Evil", false},
        {HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Services\\Evil", false},
        {HKEY_CLASSES_ROOT, "clsid\\{x}\\InprocServer32", true},
        {HKEY_CLASSES_ROOT, "Evil.Toolbar", true},
        {HKEY_CLASSES_ROOT, "Wow6432Node\\CLSID\\{x}", false},
        {HKEY_CURRENT_USER, "Software\\Classes\\CLSID\\{x}", true},
        {HKEY_CURRENT_USER, "Software\\Classes\\Evil.Toolbar", false},
        {HKEY_CURRENT_USER, "Software\\Evil", false},
        {HKEY_USERS, ".DEFAULT\\Software\\Evil", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.both, KeyHasTwoViews(c.root, c.path)) << c.path;
}

TEST_F(OtherView, AnAdwareKeyOnlyInThe32BitViewIsFoundAndCuredThere)
{
    std::string adware = std::string(ViewKey) + "\\Adware";
    // Writing below Child creates Adware only through the 32-bit view, so only a scan of that view
    // can see it.
    SetViewText(HKEY_LOCAL_MACHINE, adware + "\\Child", "v", "1", KEY_WOW64_32KEY);
    // Where Windows keeps it: below Wow6432Node, and not in the 64-bit view.
    ASSERT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, "Software\\Wow6432Node\\KwzTestView\\Adware", 0));
    ASSERT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, adware, 0));

    EXPECT_EQ(1, Scan(71));
    // The cure removes Adware from the 32-bit view while its parent remains.
    EXPECT_EQ(1, CureKeys(71));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, adware, KEY_WOW64_32KEY));
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, ViewKey, KEY_WOW64_32KEY)) << "only the named key goes";
}

TEST_F(OtherView, AValueIsRemovedOnlyInTheViewWhereItMatched)
{
    std::string run = std::string(ViewKey) + "\\Run";
    // Same key path and value name in both views with different data: only the 32-bit "evil" one
    // matches.
    SetViewText(HKEY_LOCAL_MACHINE, run, "Toolbar", "evil", KEY_WOW64_32KEY);
    SetViewText(HKEY_LOCAL_MACHINE, run, "Toolbar", "good", 0);

    EXPECT_EQ(1, Scan(72));
    // Drops key reads cached by the scan so the cure reads both views afresh.
    engine->ClearKeyCaches();
    EXPECT_EQ(1, CureKeys(72));
    EXPECT_EQ("<no value>", ViewText(HKEY_LOCAL_MACHINE, run, "Toolbar", KEY_WOW64_32KEY));
    EXPECT_EQ("good", ViewText(HKEY_LOCAL_MACHINE, run, "Toolbar", 0));

    // And the other way round: the 64-bit program's own view is cured as before.
    SetViewText(HKEY_LOCAL_MACHINE, run, "Toolbar", "evil", 0);
    SetViewText(HKEY_LOCAL_MACHINE, run, "Toolbar", "good", KEY_WOW64_32KEY);
    // Cleared again, since the registry changed after the previous cure.
    engine->ClearKeyCaches();
    EXPECT_EQ(1, CureKeys(72));
    EXPECT_EQ("<no value>", ViewText(HKEY_LOCAL_MACHINE, run, "Toolbar", 0));
    EXPECT_EQ("good", ViewText(HKEY_LOCAL_MACHINE, run, "Toolbar", KEY_WOW64_32KEY));
}

TEST_F(OtherView, AClassOfThe32BitViewLosesItsKeyThereAndTheCureIsNotAFailure)
{
    std::string server = std::string(ViewClass) + "\\InprocServer32";
    // A server of the other kind, which this program could not load.
    SetViewText(HKEY_CLASSES_ROOT, server, nullptr, HomeTestFolder() + "\\other-kind.dll", KEY_WOW64_32KEY);
    // The class exists only in the 32-bit view, so a match proves the second view was read.
    ASSERT_FALSE(KeyExists(HKEY_CLASSES_ROOT, ViewClass, 0));

    EXPECT_EQ(1, Scan(73));
    EXPECT_EQ(1, CureKeys(73));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, ViewClass, KEY_WOW64_32KEY));
}

TEST_F(OtherView, KeysThatAreNotRedirectedAreReadOnce)
{
    SetText("UserOnly", "v", "1");
    EXPECT_EQ(1, Scan(74));
    // After row 74, the own-view HKCU cache holds one entry and the other-view cache stays empty.
    CMalwareScanner::KeyCache* own = engine->CacheFor(HKEY_CURRENT_USER);
    CMalwareScanner::KeyCache* second = engine->CacheFor(HKEY_CURRENT_USER, other);
    ASSERT_NE(nullptr, own);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(1u, own->size());
    EXPECT_TRUE(second->empty()) << "a user's Software key has one copy: no second open";

    // Nothing of row 71 exists here, yet scanning it opens HKLM Software in the other view and
    // leaves one cache entry.
    EXPECT_EQ(0, Scan(71));
    EXPECT_EQ(1u, engine->CacheFor(HKEY_LOCAL_MACHINE, other)->size()) << "HKEY_LOCAL_MACHINE\\Software has two";
}

TEST_F(OtherView, FileTracesInTheTwinFoldersAreFoundAndCured)
{
    std::string systemTrace = sysWow64 + "\\kwzview_trace.dll";
    std::string programTrace = programFilesX86 + "\\" + ProgramFolder + "\\trace.txt";
    // CleanViews removes this folder once the planted file is gone.
    CreateDirectoryA((programFilesX86 + "\\" + ProgramFolder).c_str(), nullptr);
    ASSERT_TRUE(Plant(systemTrace, "32-bit trace"));
    ASSERT_TRUE(Plant(programTrace, "32-bit program file"));
    // The trace is not also visible under System32, so a match for row 75 must come from SysWOW64.
    ASSERT_FALSE(FileExists(system32 + "\\kwzview_trace.dll"));

    EXPECT_EQ(1, Scan(75)) << "System folder row, trace only in " << sysWow64;
    EXPECT_EQ(1, Scan(76)) << "Program Files row, trace only in " << programFilesX86;
    EXPECT_EQ(1, CureFiles(75));
    EXPECT_EQ(1, CureFiles(76));
    EXPECT_FALSE(FileExists(systemTrace));
    EXPECT_FALSE(FileExists(programTrace));
}

TEST_F(OtherView, ATraceInBothSystemFoldersIsRemovedFromBoth)
{
    std::string own = system32 + "\\kwzview_trace.dll";
    std::string twin = sysWow64 + "\\kwzview_trace.dll";
    ASSERT_TRUE(Plant(own, "64-bit trace"));
    ASSERT_TRUE(Plant(twin, "32-bit trace"));
    // One copy in each folder, so a single cure of row 75 reports 2.
    EXPECT_EQ(2, CureFiles(75));
    EXPECT_FALSE(FileExists(own));
    EXPECT_FALSE(FileExists(twin));
}

TEST_F(OtherView, ProtectedFilesInSysWow64StayAsInSystem32)
{
    // Plant's result is ignored: an existing svchost.exe is left untouched and its bytes are
    // checked either way.
    std::string named = sysWow64 + "\\svchost.exe";
    // Our own stand-in when the prefix has none; a real one is left alone all the same.
    Plant(named, "stand-in");
    // Compared at the end to show that neither scans nor cures changed the file.
    std::string before = FileText(named);
    EXPECT_EQ(0, Scan(77)) << "a row that names SysWOW64 itself";
    EXPECT_EQ(0, Scan(78)) << "a System folder row";
    EXPECT_EQ(0, CureFiles(77));
    EXPECT_EQ(0, CureFiles(78));
    EXPECT_EQ(before, FileText(named));

    // The folders no cure may delete or empty include both twins.
    std::vector<std::string> folders = ProtectedFolders();
    for (const std::string& folder : {sysWow64, programFilesX86, ProgramFilesFolder("ProgramFilesDir")})
        EXPECT_TRUE(IsRefusedCleanupFolder(folder, folders)) << folder;
    // A subfolder of SysWOW64 counts as below the system folders, and a forward-slash path is
    // still protected.
    EXPECT_TRUE(engine->IsBelowSystemFolders(sysWow64 + "\\Sub"));
    EXPECT_TRUE(engine->IsProtectedSystemPath(sysWow64 + "/explorer.exe"));
}

TEST_F(OtherView, AFileCuredInSysWow64IsKeptAndComesBackThere)
{
    std::string twin = sysWow64 + "\\kwzview_trace.dll";
    ASSERT_TRUE(Plant(twin, "32-bit trace bytes"));

    std::shared_ptr<CFoundItemList> list;
    // The scan callback returns 0 for every report; scan and cure run on a worker, so
    // WaitForWorker comes before any result is read.
    ASSERT_TRUE(engine->StartScan([](const char*, const char*, const char*, int, bool) { return 0; }, list));
    engine->WaitForWorker();
    ASSERT_EQ(1u, list->Size());
    // The only finding is the SysWOW64 trace, from row 75.
    EXPECT_EQ(75, list->At(0).inputNo);
    list->SetSelected(0, true);
    std::vector<std::pair<int, int>> results;
    ASSERT_TRUE(engine->StartCure(list, [&results](int index, int result) { results.push_back({index, result}); }));
    engine->WaitForWorker();
    // The cure callback gets (index, result) for the selected item, then a final (-1, 0).
    EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 0}, {-1, 0}}), results);
    EXPECT_FALSE(FileExists(twin));
    EXPECT_EQ(0, engine->UnkeptFiles());

    // A fresh CQuarantine reads what the engine's cure stored.
    CQuarantine quarantine;
    std::vector<QuarantineEntry> entries;
    ASSERT_EQ(CQuarantine::Done, quarantine.List(entries));
    ASSERT_EQ(1u, entries.size());
    // Folded on both sides, since the stored path may differ in case or slash direction.
    EXPECT_EQ(FoldedPath(twin), FoldedPath(entries[0].path));
    QuarantineEntry restored;
    ASSERT_EQ(CQuarantine::Done, quarantine.Restore(entries[0].number, restored));
    EXPECT_EQ("32-bit trace bytes", FileText(twin));
    EXPECT_FALSE(FileExists(system32 + "\\kwzview_trace.dll")) << "back in its own folder, not the twin";
}

}  // namespace
