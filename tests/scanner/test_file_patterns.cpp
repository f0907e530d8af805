// File patterns on the real file system: base folders, protected system files,
// folder rows, and files kept in use by other processes.
#include "platform/RefusedCleanupFolder.h"
#include "platform/ProtectedFolders.h"
#include "platform/ShellFolders.h"
#include "scanner/MalwareScanner.h"
#include "scanner/PathText.h"

#include "tests/scanner/ScannerTestKit.h"

#include <shlobj.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace scannertest;

namespace {

// Sets an environment variable of this process and puts the old value back.
class ScopedEnvironment
{
public:
    // Saves the current value and sets the new one. The destructor puts m_old back when m_had is
    // true and otherwise removes the variable with nullptr.
    ScopedEnvironment(const char* name, const std::string& value) : m_name(name)
    {
        char old[MAX_PATH] = {};
        DWORD length = GetEnvironmentVariableA(name, old, sizeof(old));
        m_had = length > 0 && length < sizeof(old);
        m_old = old;
        SetEnvironmentVariableA(name, value.c_str());
    }
    ~ScopedEnvironment() { SetEnvironmentVariableA(m_name.c_str(), m_had ? m_old.c_str() : nullptr); }

private:
    std::string m_name;
    std::string m_old;
    bool m_had = false;
};

// Installs file_rules and builds the engine afterwards, so the engine loads exactly that one
// signature file.
class FilePatterns : public ScannerSandbox
{
protected:
    void SetUp() override
    {
        ScannerSandbox::SetUp();
        InstallSignature("file_rules", 1);
        engine = std::make_unique<CMalwareScanner>();
        ASSERT_EQ(1u, engine->SignatureFiles().size());
    }
    void TearDown() override
    {
        // The engine is released before the sandbox's own TearDown.
        engine.reset();
        ScannerSandbox::TearDown();
    }

    // Scan and Cure run the same row match on row n, and the last argument chooses curing. They
    // return the number of matches, or -1 where the tests below expect a cure to fail.
    int Scan(int n) { return engine->MatchFilePatterns(Db(), n, false); }
    int Cure(int n) { return engine->MatchFilePatterns(Db(), n, true); }
    // The connection of the single signature file checked in SetUp.
    CDbConnection& Db() { return engine->SignatureFiles()[0]->Connection(); }
    std::string InTest(const std::string& name) { return HomeTestFolder() + "\\" + name; }

    std::unique_ptr<CMalwareScanner> engine;
};

TEST_F(FilePatterns, ScanFindsFilesBelowTheirBaseFolder)
{
    EXPECT_EQ(0, Scan(31));
    WriteWholeFile(InTest("present.txt"), "x");
    // Row 31 counts once its file exists. Row 41's file is never planted.
    EXPECT_EQ(1, Scan(31));
    EXPECT_EQ(0, Scan(41));
}

TEST_F(FilePatterns, ProtectedSystemFilesAreNeverMatched)
{
    std::string windows = engine->Folders().windows;
    ASSERT_TRUE(FileExists(windows + "/explorer.exe")) << "this system has no explorer.exe to test with";
    // Row 32 names the real explorer.exe in the Windows folder. It is neither found nor removed.
    EXPECT_EQ(0, Scan(32)) << "explorer.exe below the Windows folder";
    EXPECT_EQ(0, Cure(32));
    EXPECT_TRUE(FileExists(windows + "/explorer.exe"));
    ASSERT_TRUE(FileExists(engine->Folders().system + "/svchost.exe"));
    EXPECT_EQ(0, Scan(42));
    EXPECT_EQ(0, Cure(42));
    EXPECT_TRUE(FileExists(engine->Folders().system + "/svchost.exe"));
    // The same name below the home folder is not protected.
    WriteWholeFile(InTest("explorer.exe"), "not the shell");
    EXPECT_EQ(1, Scan(33));
    EXPECT_EQ(1, Cure(33));
    EXPECT_FALSE(FileExists(InTest("explorer.exe")));
}

TEST_F(FilePatterns, ProtectionHoldsWithADllcacheFolderToo)
{
    std::string dllcache = engine->Folders().system + "/dllcache";
    // made records whether this test created dllcache, so only then is it removed.
    bool made = CreateDirectoryA(dllcache.c_str(), nullptr) != FALSE;
    if (!made)
    {
        ASSERT_TRUE(FileExists(dllcache));
    }
    WriteWholeFile(dllcache + "/KWZCACHED.DLL", "cached");
    // The file was written in upper case and is asked for in lower case, so the lookup ignores
    // case.
    EXPECT_TRUE(engine->IsProtectedSystemFile("kwzcached.dll")) << "found in dllcache";
    EXPECT_TRUE(engine->IsProtectedSystemFile("explorer.exe")) << "an empty or partial dllcache protects the names";
    EXPECT_FALSE(engine->IsProtectedSystemFile("present.txt"));
    DeleteFileA((dllcache + "/KWZCACHED.DLL").c_str());
    if (made)
        RemoveDirectoryA(dllcache.c_str());
    // The same engine sees the removed file, so the dllcache contents are looked up when asked,
    // not at construction.
    EXPECT_FALSE(engine->IsProtectedSystemFile("kwzcached.dll"));
    // These names stay protected in any case, whatever dllcache holds.
    for (const char* name : {"SVCHOST.EXE", "rundll32.exe", "RunDll.exe", "winlogon.exe", "lsass.exe", "explorer.exe",
                             "smss.exe", "services.exe"})
        EXPECT_TRUE(engine->IsProtectedSystemFile(name)) << name;
}

TEST_F(FilePatterns, FolderRowsAreRemovedOnlyBelowUnprotectedBases)
{
    CreateDirectoryA(InTest("Folder").c_str(), nullptr);
    CreateDirectoryA(InTest("Folder\\Inner").c_str(), nullptr);
    WriteWholeFile(InTest("Folder\\Inner\\f.txt"), "f");
    // A folder row is never reported by a scan, but the cure removes the folder with its contents.
    EXPECT_EQ(0, Scan(35)) << "a folder never opens for reading";
    EXPECT_EQ(1, Cure(35));
    EXPECT_FALSE(FileExists(InTest("Folder")));
    // The base folder above the removed folder stays.
    EXPECT_TRUE(FileExists(HomeTestFolder()));

    std::string windowsRow = engine->Folders().windows + "/KwzScanTest";
    CreateDirectoryA(windowsRow.c_str(), nullptr);
    // Row 34 names a folder below the Windows folder, which is skipped, so it is cleaned up by
    // hand.
    EXPECT_EQ(0, Cure(34)) << "folder rows below the Windows folder are skipped";
    EXPECT_TRUE(FileExists(windowsRow));
    RemoveDirectoryA(windowsRow.c_str());
}

TEST_F(FilePatterns, FolderRowsNeverRemoveAProfileOrAFolderAboveIt)
{
    // The profile the machine reports, moved into the test's own folder.
    std::string profile = InTest("Profile");
    CreateDirectoryA(profile.c_str(), nullptr);
    WriteWholeFile(profile + "\\ntuser.dat", "p");
    CreateDirectoryA(InTest("Other").c_str(), nullptr);
    // Points USERPROFILE at a folder inside the test folder until the end of the test.
    ScopedEnvironment moved("USERPROFILE", profile);
    EXPECT_EQ(0, Cure(47)) << "the profile itself";
    EXPECT_EQ(0, Cure(48)) << "the folder holding it";
    EXPECT_TRUE(FileExists(profile + "\\ntuser.dat"));
    // Row 50's folder sits beside the profile and is not protected.
    EXPECT_EQ(1, Cure(50)) << "a folder beside it is removed";
    EXPECT_FALSE(FileExists(InTest("Other")));
}

TEST_F(FilePatterns, TheProtectedFoldersAreTheSystemAndUserFolders)
{
    // The protected folders are read once, then checked against each case below.
    std::vector<std::string> guarded = ProtectedFolders();
    const ScannerFolders& f = engine->Folders();
    struct Case
    {
        std::string folder;
        const char* what;
    } cases[] = {
        {WithSeparator(f.windows, '/', '\\'), "Windows"},
        {WithSeparator(f.system, '/', '\\'), "System"},
        {ShellFolderPath(CSIDL_PROGRAM_FILES), "Program Files"},
        {ShellFolderPath(CSIDL_PROFILE), "profile"},
        {Expand("%USERPROFILE%"), "profile"},
        {ShellFolderPath(CSIDL_DESKTOPDIRECTORY), "desktop"},
        {ShellFolderPath(CSIDL_COMMON_DESKTOPDIRECTORY), "common desktop"},
        {ShellFolderPath(CSIDL_PERSONAL), "documents"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.what) + " " + c.folder);
        ASSERT_FALSE(c.folder.empty());
        EXPECT_TRUE(IsRefusedCleanupFolder(c.folder, guarded));
        // A folder above a protected one is refused too, for example the folder holding the
        // profile.
        EXPECT_TRUE(IsRefusedCleanupFolder(c.folder.substr(0, c.folder.find_last_of('\\')), guarded)) << "its parent";
    }
    // Refusal covers protected folders and the folders above them, not the folders below them.
    EXPECT_FALSE(IsRefusedCleanupFolder(HomeTestFolder(), guarded)) << "a folder of its own below the profile";
}

TEST_F(FilePatterns, ProtectionFollowsTheResolvedPathWhateverTheCode)
{
    const ScannerFolders& f = engine->Folders();
    // The rows name the literal paths, so this test holds only on machines whose folders match
    // them.
    ASSERT_EQ(UpperCased(f.systemDrive + "/windows"), UpperCased(f.windows)) << "the rows name C:/windows";
    ASSERT_EQ(UpperCased(f.windows + "/system32"), UpperCased(f.system)) << "the rows name windows/system32";
    std::string dllcache = f.system + "/dllcache";
    std::string inWindows = f.windows + "/KwzScanTest";
    bool made = CreateDirectoryA(dllcache.c_str(), nullptr) != FALSE;
    // What the test plants in the Windows and System folders goes on every exit.
    struct Planted
    {
        std::vector<std::string> files;
        std::vector<std::string> folders;
        ~Planted()
        {
            for (const std::string& file : files)
                DeleteFileA(file.c_str());
            for (const std::string& folder : folders)
                RemoveDirectoryA(folder.c_str());
        }
    } planted;
    planted.files = {dllcache + "/KWZGUARD.DLL", f.windows + "/kwzguard.dll", f.system + "/kwzguard.dll"};
    planted.folders = {inWindows};
    // dllcache is removed only if this test created it.
    if (made)
        planted.folders.push_back(dllcache);
    ASSERT_TRUE(FileExists(dllcache));
    // A name the dllcache folder protects, in the Windows and System folders.
    WriteWholeFile(dllcache + "/KWZGUARD.DLL", "cached");
    WriteWholeFile(f.windows + "/kwzguard.dll", "genuine");
    WriteWholeFile(f.system + "/kwzguard.dll", "genuine");
    // The file planted in dllcache makes kwzguard.dll a protected name.
    ASSERT_TRUE(engine->IsProtectedSystemFile("kwzguard.dll"));
    CreateDirectoryA(inWindows.c_str(), nullptr);
    // n is the row, kept is the path that must survive, and row describes how the row reaches that
    // path.
    struct Case
    {
        int n;
        std::string kept;
        const char* row;
    } cases[] = {
        {60, f.windows + "/kwzguard.dll", "code 7, sysdir windows"},
        {61, f.system + "/kwzguard.dll", "code 1, the folder in file_name"},
        {62, f.windows + "/explorer.exe", "code 7 and code 2 with .., explorer.exe"},
        {49, inWindows, "a folder row in the Windows folder under code 7"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.row);
        ASSERT_TRUE(FileExists(c.kept));
        // Each row is neither found nor removed, whatever code it uses to reach the file.
        ASSERT_EQ(0, Scan(c.n));
        EXPECT_EQ(0, Cure(c.n));
        EXPECT_TRUE(FileExists(c.kept));
    }
    // Protection holds only directly in the Windows and System folders, not in a folder below
    // them.
    EXPECT_FALSE(engine->IsProtectedSystemPath(f.windows + "/KwzScanTest/kwzguard.dll")) << "only in those folders";
    // System\..\KWZGUARD.DLL resolves to the Windows folder's kwzguard.dll and is protected in any
    // case.
    EXPECT_TRUE(engine->IsProtectedSystemPath(WithSeparator(f.system, '/', '\\') + "\\..\\KWZGUARD.DLL"));
}

TEST_F(FilePatterns, AWholeScanKeepsEveryGuardOnItsRows)
{
    // The scan worker asks the system once for all its rows: the same rows must hold.
    WriteWholeFile(InTest("present.txt"), "x");
    WriteWholeFile(InTest("explorer.exe"), "not the shell");
    CreateDirectoryA(InTest("Folder").c_str(), nullptr);
    std::shared_ptr<CFoundItemList> list;
    ASSERT_TRUE(engine->StartScan([](const char*, const char*, const char*, int, bool) { return 0; }, list));
    engine->WaitForWorker();
    ASSERT_TRUE(list);
    std::vector<int> found;
    // Collects the row number of every item the whole scan found.
    for (const FoundItem& item : list->Snapshot())
        found.push_back(item.inputNo);
    auto has = [&found](int n) { return std::find(found.begin(), found.end(), n) != found.end(); };
    EXPECT_TRUE(has(31)) << "a present file";
    EXPECT_TRUE(has(33)) << "explorer.exe below the home folder";
    EXPECT_FALSE(has(41)) << "a missing file";
    EXPECT_FALSE(has(32)) << "explorer.exe below the Windows folder";
    EXPECT_FALSE(has(42)) << "svchost.exe below the System folder";
    EXPECT_FALSE(has(62)) << "the Windows folder's explorer.exe reached by other codes";
    EXPECT_FALSE(has(35)) << "a folder row";
}

TEST_F(FilePatterns, BaseFoldersAndDriveRootsAreNeverRemoved)
{
    WriteWholeFile(InTest("keep.txt"), "k");
    // Row 36 targets a base folder or a drive root. Nothing is removed, and the test checks the
    // files around it.
    EXPECT_EQ(0, Cure(36));
    EXPECT_TRUE(FileExists(InTest("keep.txt")));
    EXPECT_TRUE(FileExists(HomeFolder()));
    EXPECT_TRUE(FileExists(Expand("%SystemDrive%") + "\\windows"));
}

TEST_F(FilePatterns, AFolderHoldingALinkIsNotFollowed)
{
    std::string linked = HomeFolder() + "\\KwzScanLinks\\Linked";
    ASSERT_TRUE(FileExists(linked + "\\inner\\precious.txt")) << "links set-up step did not run";
    // A folder holding a link makes the cure return -1, and it goes nowhere near the link's
    // target.
    EXPECT_EQ(-1, Cure(40));
    EXPECT_TRUE(FileExists(linked + "\\inner\\precious.txt")) << "the link's target is untouched";
    EXPECT_TRUE(FileExists(linked));
}

TEST_F(FilePatterns, MissingFilesCountNothing)
{
    // A missing file counts 0, not the -1 of a failure.
    EXPECT_EQ(0, Cure(41));
    WriteWholeFile(InTest("present.txt"), "x");
    EXPECT_EQ(1, Cure(31));
    EXPECT_FALSE(FileExists(InTest("present.txt")));
}

TEST_F(FilePatterns, WildcardsAreNeverFoundAndTheirCureFails)
{
    CreateDirectoryA(InTest("Wild1").c_str(), nullptr);
    CreateDirectoryA(InTest("Wild2").c_str(), nullptr);
    const std::vector<std::string> kept = {"a.txt", "wild1.txt", "keep.dat", "Wild1\\wild1.txt", "Wild2\\b.txt"};
    for (const std::string& name : kept)
        WriteWholeFile(InTest(name), "k");
    struct Case
    {
        int n;
        const char* row;
    } cases[] = {
        {43, "'*' in file_name"},
        {44, "'?' in file_name"},
        {45, "'*' in the sysdir of a folder row"},
        {46, "'?' in sysdir"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(0, Scan(c.n));
        // Every wildcard row finds nothing when scanning, fails the cure with -1, and leaves every
        // file in place.
        EXPECT_EQ(-1, Cure(c.n));
        for (const std::string& name : kept)
            EXPECT_TRUE(FileExists(InTest(name))) << name;
    }
    WriteWholeFile(InTest("present.txt"), "x");
    // Row 46 also holds a plain entry. The call still returns -1 after that entry has deleted
    // present.txt.
    EXPECT_EQ(-1, Cure(46)) << "the failure sticks";
    EXPECT_FALSE(FileExists(InTest("present.txt"))) << "the plain row after it is still removed";
}

TEST_F(FilePatterns, ALockedUpperCaseExeIsTreatedAsALibrary)
{
    std::string locked = InTest("locked.EXE");
    // A COM library under an upper-case .EXE name. The helper loads it and keeps it in use.
    ASSERT_TRUE(CopyFileA(KWZ_COM_GOOD, locked.c_str(), FALSE));
    HelperProcess loader(KWZ_SCAN_HELPER, "loadhold", locked, dir.File("ready"));
    ASSERT_TRUE(loader.Ready());
    ASSERT_FALSE(DeleteFileA(locked.c_str())) << "the helper keeps the file in use";
    // The cure ends the process that loaded the file, then deletes the file.
    EXPECT_EQ(1, Cure(37));
    EXPECT_TRUE(loader.EndedWithin(5000)) << "the process that loaded it was ended";
    EXPECT_FALSE(FileExists(locked));
}

TEST_F(FilePatterns, ALockedProgramEndsTheProcessesRunningIt)
{
    std::string running = InTest("running.exe");
    // The helper program copied as running.exe and started from that copy.
    ASSERT_TRUE(CopyFileA(KWZ_SCAN_HELPER, running.c_str(), FALSE));
    HelperProcess first(running, "self", "-", dir.File("ready1"));
    ASSERT_TRUE(first.Ready());
    ASSERT_FALSE(DeleteFileA(running.c_str()));
    EXPECT_EQ(1, Cure(38));
    EXPECT_TRUE(first.EndedWithin(5000));
    EXPECT_FALSE(FileExists(running));
}

TEST_F(FilePatterns, AFileNobodyCanFreeFailsAndTheFailureSticks)
{
    WriteWholeFile(InTest("held.txt"), "h");
    WriteWholeFile(InTest("after.txt"), "a");
    // Held open by this very process: never ended, so the file stays.
    HANDLE held = CreateFileA(InTest("held.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    // The cure returns -1 because no other process holds the file.
    EXPECT_EQ(-1, Cure(39));
    EXPECT_TRUE(FileExists(InTest("held.txt")));
    EXPECT_FALSE(FileExists(InTest("after.txt"))) << "later rows are still removed";
    CloseHandle(held);
}

}  // namespace
