// The tree's installer in the tree's prefix: silent install into a fresh folder, the
// installed program's window with its databases, silent uninstall, and what is left.
#include "platform/Wow64.h"
#include "tests/gui/MainWindowDriver.h"
#include "tests/gui/RemoteListView.h"
#include "tests/kit/RegText.h"
#include "tests/kit/SavedRegValue.h"
#include "tests/kit/Files.h"
#include "tests/kit/WaitUntil.h"

#include "res/PageIds.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <vector>

namespace fs = std::filesystem;

namespace {
const char UninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZELKO";
const char ZelkoKey[] = "Software\\ZELKO";
const char RunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const char* const SettingValues[] = {"INIT", "START", "PROG_VER", "ENGINE_VER"};
const char* const BackupValues[] = {"OriginalWallpaper", "Wallpaper"};
const DWORD Refused = 2;

// Runs a command line to its end; its exit code, or ~0 when it did not start or end.
DWORD RunToEnd(const std::string& commandLine, DWORD timeoutMs = 120000)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    std::string buffer = commandLine;
    if (!CreateProcessA(nullptr, &buffer[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return ~0u;
    DWORD code = ~0u;
    if (WaitForSingleObject(process.hProcess, timeoutMs) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &code);
    else
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return code;
}

// The machine field of a program's PE header (0x014c i386, 0x8664 x86-64), or 0.
unsigned MachineOf(const fs::path& program)
{
    std::ifstream in(program.string(), std::ios::binary);
    unsigned char dos[64] = {};
    if (!in.read(reinterpret_cast<char*>(dos), sizeof(dos)))
        return 0;
    unsigned offset = dos[60] | dos[61] << 8 | dos[62] << 16 | static_cast<unsigned>(dos[63]) << 24;
    unsigned char header[6] = {};
    if (!in.seekg(offset) || !in.read(reinterpret_cast<char*>(header), sizeof(header)))
        return 0;
    return header[4] | header[5] << 8;
}

std::string StartMenuFolder()
{
    char programs[MAX_PATH] = {};
    SHGetFolderPathA(nullptr, CSIDL_COMMON_PROGRAMS, nullptr, SHGFP_TYPE_CURRENT, programs);
    return std::string(programs) + "\\ZELKO";
}

// Names directly below a folder.
std::set<std::string> Entries(const fs::path& folder)
{
    std::set<std::string> names;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored))
        names.insert(entry.path().filename().string());
    return names;
}

void Touch(const fs::path& path, const char* text = "x")
{
    fs::create_directories(path.parent_path());
    std::ofstream(path.string(), std::ios::binary) << text;
}

// The prefix as the test found it: every value the program or the uninstaller touches
// is put back, and the test's own folder goes.
class Package : public testing::Test
{
protected:
    void SetUp() override
    {
        // An installation registered in this prefix would be removed by the test.
        ASSERT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, UninstallKey)) << "ZELKO is installed in this prefix already";
        ASSERT_FALSE(fs::exists(StartMenuFolder())) << StartMenuFolder();
        for (const char* name : SettingValues)
            m_saved.push_back(std::make_unique<SavedRegValue>(HKEY_CURRENT_USER, ZelkoKey, name));
        for (const char* name : BackupValues)
            m_saved.push_back(std::make_unique<SavedRegValue>(HKEY_CURRENT_USER, ZelkoKey, name));
        m_saved.push_back(std::make_unique<SavedRegValue>(HKEY_LOCAL_MACHINE, RunKey, "ZELKO"));
        for (const char* name : SettingValues)
            DeleteRegValue(HKEY_CURRENT_USER, ZelkoKey, name);
        for (const char* name : BackupValues)
            DeleteRegValue(HKEY_CURRENT_USER, ZelkoKey, name);

        char temp[MAX_PATH] = {};
        GetTempPathA(sizeof(temp), temp);
        m_root = fs::path(temp) / ("kwz-package-" + std::to_string(GetCurrentProcessId()));
        m_dir = m_root / "ZELKO Test";
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
        fs::create_directories(m_root);
        fs::create_directories(KWZ_SCREENSHOTS);
        m_tempBefore = Entries(temp);
    }
    void TearDown() override
    {
        // What a failed step may have left, then the saved values.
        if (fs::exists(m_dir / "Uninstall.exe"))
            Uninstall(" /REMOVEBACKUP");
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, UninstallKey);
        std::error_code ignored;
        fs::remove_all(StartMenuFolder(), ignored);
        fs::remove_all(m_root, ignored);
        RemoveInstallerTempFolders();
        m_saved.clear();
    }

    // The folders the installer and the uninstaller leave in the temporary folder for
    // the next start of Windows; the copy of the uninstaller may still be ending.
    void RemoveInstallerTempFolders()
    {
        char temp[MAX_PATH] = {};
        GetTempPathA(sizeof(temp), temp);
        for (const std::string& name : Entries(temp))
        {
            bool ours = (name.compare(0, 2, "ns") == 0 || name.compare(0, 4, "~nsu") == 0) && name.size() > 4 &&
                        name.compare(name.size() - 4, 4, ".tmp") == 0;
            if (m_tempBefore.count(name) || !ours)
                continue;
            PollUntil(
                [&] {
                    std::error_code failed;
                    fs::remove_all(fs::path(temp) / name, failed);
                    return !failed;
                },
                std::chrono::milliseconds(10000), std::chrono::milliseconds(200));
        }
    }

    DWORD Install(const fs::path& dir) { return RunToEnd("\"" KWZ_SETUP_EXE "\" /S /D=" + dir.string()); }

    // The installer in its window, on this test's folder; the caller ends the process.
    void StartSetupWindow(PROCESS_INFORMATION& process, HWND& window)
    {
        STARTUPINFOA startup = {};
        startup.cb = sizeof(startup);
        std::string command = "\"" KWZ_SETUP_EXE "\" /D=" + m_dir.string();
        ASSERT_TRUE(
            CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
        window = nullptr;
        WaitUntil(
            [&] {
                window = FindWindowA("#32770", "ZELKO 설치");
                return window != nullptr;
            },
            std::chrono::milliseconds(30000), std::chrono::milliseconds(200));
        ASSERT_NE(window, nullptr) << "no window titled ZELKO 설치";
    }

    // The way to wait for the uninstaller's exit code: a copy of it outside the folder,
    // told which installation to remove (the uninstaller itself does this copy and
    // returns at once when started in place).
    DWORD Uninstall(const std::string& options) { return Uninstall(options, m_dir); }
    DWORD Uninstall(const std::string& options, const fs::path& installation)
    {
        fs::path copy = m_root / "uninstall-copy.exe";
        std::error_code ignored;
        fs::remove(copy, ignored);
        fs::copy_file(m_dir / "Uninstall.exe", copy, ignored);
        DWORD code = RunToEnd("\"" + copy.string() + "\" /S" + options + " _?=" + installation.string());
        fs::remove(copy, ignored);
        return code;
    }

    void ExpectInstalled()
    {
        const char* const files[] = {"KWZMain.exe",          "kwzcli.exe",
                                     "KWZMain.ini",          "Uninstall.exe",
                                     "db\\conf.xdb",         "db\\VellmarOpti.xdb",
                                     "db\\vellmar01.xdb",    "db\\start_prog.xdb",
                                     "ProgressPage\\00.htm", "ProgressPage\\01.htm",
                                     "ProgressPage\\02.htm", "ProgressPage\\03.htm",
                                     "ProgressPage\\04.htm", "ProgressPage\\result_base.htm"};
        for (const char* file : files)
            EXPECT_TRUE(fs::is_regular_file(m_dir / file)) << file;
        for (const char* folder : {"temp", "SystemBackup"})
            EXPECT_TRUE(fs::is_directory(m_dir / folder)) << folder;
        EXPECT_TRUE(fs::is_regular_file(StartMenuFolder() + "\\ZELKO.lnk"));
        std::string text;
        EXPECT_TRUE(ReadRegText(HKEY_LOCAL_MACHINE, UninstallKey, "DisplayName", &text));
        EXPECT_EQ(text, "ZELKO");
        EXPECT_TRUE(ReadRegText(HKEY_LOCAL_MACHINE, UninstallKey, "InstallLocation", &text));
        EXPECT_EQ(text, m_dir.string());
        EXPECT_TRUE(ReadRegText(HKEY_LOCAL_MACHINE, UninstallKey, "UninstallString", &text));
        EXPECT_EQ(text, "\"" + (m_dir / "Uninstall.exe").string() + "\"");
        EXPECT_TRUE(ReadRegText(HKEY_LOCAL_MACHINE, UninstallKey, "QuietUninstallString", &text));
        EXPECT_EQ(text, "\"" + (m_dir / "Uninstall.exe").string() + "\" /S");
        EXPECT_TRUE(fs::is_regular_file(m_dir / "ZELKO.install")) << "the installer's own mark";
        // The malware page shows these until a live update replaces them.
        EXPECT_TRUE(ReadRegText(HKEY_CURRENT_USER, ZelkoKey, "PROG_VER", &text));
        EXPECT_EQ(text, KWZ_PROG_VER);
        EXPECT_TRUE(ReadRegText(HKEY_CURRENT_USER, ZelkoKey, "ENGINE_VER", &text));
        EXPECT_EQ(text, KWZ_ENGINE_VER);
    }

    // Nothing of the installation is registered any more.
    void ExpectUnregistered()
    {
        EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, UninstallKey));
        EXPECT_FALSE(fs::exists(StartMenuFolder()));
        for (const char* name : SettingValues)
            EXPECT_FALSE(ValueExists(HKEY_CURRENT_USER, ZelkoKey, name)) << name;
        EXPECT_FALSE(ValueExists(HKEY_LOCAL_MACHINE, RunKey, "ZELKO"));
    }

    // The values the installed program would have written by now.
    void WriteProgramValues()
    {
        for (const char* name : SettingValues)
            WriteRegText(HKEY_CURRENT_USER, ZelkoKey, name, "1");
        for (const char* name : BackupValues)
            WriteRegText(HKEY_CURRENT_USER, ZelkoKey, name, "C:\\wall.bmp");
        WriteRegText(HKEY_LOCAL_MACHINE, RunKey, "ZELKO", "\"" + (m_dir / "KWZMain.exe").string() + "\" /boot");
    }

    fs::path m_root, m_dir;
    std::set<std::string> m_tempBefore;
    std::vector<std::unique_ptr<SavedRegValue>> m_saved;
};
}  // namespace

// Install, the program's window with the shipped databases, uninstall that keeps the
// backup, a reinstall over the kept backup, and an uninstall that removes it too.
TEST_F(Package, InstallRunUninstall)
{
    ASSERT_EQ(Install(m_dir), 0u);
    ExpectInstalled();

    {
        MainWindowDriver driver;
        ASSERT_TRUE(driver.Start(m_dir.string(), ""));
        // A database that does not open says so in a box before the window shows.
        HWND box = nullptr;
        DWORD start = GetTickCount();
        while (!driver.WaitForWindow(300) && driver.Running() && GetTickCount() - start < 30000)
            if ((box = MainWindowDriver::WaitForBox(nullptr, 300)) != nullptr)
                break;
        ASSERT_EQ(box, nullptr) << MainWindowDriver::BoxText(box);
        ASSERT_NE(driver.Window(), nullptr) << "no main window";
        // The update list reads conf.xdb: its newest five of seven rows.
        RemoteListView list(GetDlgItem(driver.Page(1), IDC_MALWARE_UPDATES));
        ASSERT_TRUE(list.Valid());
        EXPECT_EQ(list.RowCount(), 5);
        driver.Screenshot("package-installed-main");

        // Neither the installer nor the uninstaller touches a running installation.
        EXPECT_EQ(Install(m_dir), Refused);
        EXPECT_EQ(Uninstall(""), Refused);
        EXPECT_TRUE(fs::exists(m_dir / "KWZMain.exe"));
        EXPECT_TRUE(driver.Close());
    }

    WriteProgramValues();
    Touch(m_dir / "SystemBackup" / "SysRegBackup_test.reg", "backup");
    Touch(m_dir / "temp" / "conf.gdb");
    Touch(m_dir / "ProgLog.bin");
    ASSERT_EQ(Uninstall(""), 0u);
    EXPECT_EQ(Entries(m_dir), std::set<std::string>{"SystemBackup"});
    EXPECT_EQ(Entries(m_dir / "SystemBackup"), std::set<std::string>{"SysRegBackup_test.reg"});
    ExpectUnregistered();
    for (const char* name : BackupValues)
        EXPECT_TRUE(ValueExists(HKEY_CURRENT_USER, ZelkoKey, name)) << name << " belongs to the kept backup";

    // Reinstalling over what was kept keeps the backup for a restore.
    ASSERT_EQ(Install(m_dir), 0u);
    ExpectInstalled();
    EXPECT_TRUE(fs::exists(m_dir / "SystemBackup" / "SysRegBackup_test.reg"));

    WriteProgramValues();
    ASSERT_EQ(Uninstall(" /REMOVEBACKUP"), 0u);
    EXPECT_FALSE(fs::exists(m_dir));
    ExpectUnregistered();
    for (const char* name : BackupValues)
        EXPECT_FALSE(ValueExists(HKEY_CURRENT_USER, ZelkoKey, name)) << name;
}

// Without a folder the installer takes the Program Files folder of its own width (the
// 64-bit one for the x64 installer), and registers in the registry view of that width.
TEST_F(Package, DefaultFolderIsTheProgramFilesOfItsWidth)
{
    char programFiles[MAX_PATH] = {};
    ASSERT_NE(GetEnvironmentVariableA("ProgramFiles", programFiles, sizeof(programFiles)), 0u);
    m_dir = fs::path(programFiles) / "ZELKO";
    ASSERT_FALSE(fs::exists(m_dir)) << m_dir.string() << " exists before the test";
    ASSERT_EQ(RunToEnd("\"" KWZ_SETUP_EXE "\" /S"), 0u);
    ExpectInstalled();
    const unsigned machine = sizeof(void*) == 8 ? 0x8664 : 0x014c;
    EXPECT_EQ(MachineOf(m_dir / "KWZMain.exe"), machine);
    EXPECT_EQ(MachineOf(m_dir / "kwzcli.exe"), machine);
    if (IsWindows64Bit())
    {
        // The uninstall entry lives in the view of the installer's width only.
        HKEY other = nullptr;
        REGSAM otherView = sizeof(void*) == 8 ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;
        EXPECT_NE(RegOpenKeyExA(HKEY_LOCAL_MACHINE, UninstallKey, 0, KEY_READ | otherView, &other), ERROR_SUCCESS);
        if (other)
            RegCloseKey(other);
        if (sizeof(void*) == 8)
        {
            EXPECT_EQ(std::string(programFiles).find("(x86)"), std::string::npos) << "the 64-bit folder";
        }
    }
    ASSERT_EQ(Uninstall(" /REMOVEBACKUP"), 0u);
    EXPECT_FALSE(fs::exists(m_dir));
    ExpectUnregistered();
}

// The uninstall entry's quiet command, as a package manager starts it: the uninstaller
// hands over to its copy and returns; the copy then removes the installation.
TEST_F(Package, QuietUninstallString)
{
    ASSERT_EQ(Install(m_dir), 0u);
    std::string quiet;
    ASSERT_TRUE(ReadRegText(HKEY_LOCAL_MACHINE, UninstallKey, "QuietUninstallString", &quiet));
    EXPECT_EQ(RunToEnd(quiet), 0u);
    // The copy ends a moment after the files are gone.
    PollUntil([&] { return !fs::exists(m_dir / "KWZMain.exe") && !KeyExists(HKEY_LOCAL_MACHINE, UninstallKey); },
              std::chrono::milliseconds(60000), std::chrono::milliseconds(200));
    Sleep(1000);
    EXPECT_EQ(Entries(m_dir), std::set<std::string>{"SystemBackup"});
    ExpectUnregistered();
}

// Over an earlier installation: the programs are replaced, the settings and databases
// (the user's data) kept; a program file that cannot be written fails the install.
TEST_F(Package, ReinstallKeepsUserData)
{
    ASSERT_EQ(Install(m_dir), 0u);
    const std::string program = ReadWholeFile((m_dir / "KWZMain.exe").string());
    std::ofstream(m_dir / "KWZMain.ini", std::ios::app) << "; the user's line\r\n";
    const std::string settings = ReadWholeFile((m_dir / "KWZMain.ini").string());
    Touch(m_dir / "db" / "conf.xdb", "the user's settings");
    Touch(m_dir / "KWZMain.exe", "old program");

    ASSERT_EQ(Install(m_dir), 0u);
    EXPECT_EQ(ReadWholeFile((m_dir / "KWZMain.exe").string()), program);
    EXPECT_EQ(ReadWholeFile((m_dir / "KWZMain.ini").string()), settings);
    EXPECT_EQ(ReadWholeFile((m_dir / "db" / "conf.xdb").string()), "the user's settings");

    HANDLE held =
        CreateFileA((m_dir / "kwzcli.exe").string().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(Install(m_dir), Refused);
    CloseHandle(held);
}

// The installer's own pages speak Korean; cancelling asks first, then exits with 1 and
// installs nothing.
TEST_F(Package, KoreanPagesAndCancel)
{
    PROCESS_INFORMATION process = {};
    HWND window = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartSetupWindow(process, window));
    MainWindowDriver::Settle(1500);
    char next[64] = {}, cancel[64] = {};
    GetDlgItemTextA(window, IDOK, next, sizeof(next));
    GetDlgItemTextA(window, IDCANCEL, cancel, sizeof(cancel));
    EXPECT_EQ(std::string(next), "다음 >");
    EXPECT_EQ(std::string(cancel), "취소");
    ScreenshotOfWindow(window, "package-setup-welcome");

    PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
    HWND box = MainWindowDriver::WaitForBox("ZELKO 설치", 10000);
    ASSERT_NE(box, nullptr) << "no question before cancelling";
    EXPECT_NE(MainWindowDriver::BoxText(box).find("취소"), std::string::npos) << MainWindowDriver::BoxText(box);
    PostMessageA(box, WM_COMMAND, IDYES, 0);
    DWORD code = ~0u;
    if (WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &code);
    else
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    EXPECT_EQ(code, 1u);
    EXPECT_FALSE(fs::exists(m_dir));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, UninstallKey));
}

// A program of the same name does not make a folder an installation: refused, and
// nothing there changes.
TEST_F(Package, AProgramOfTheSameNameIsNoInstallation)
{
    Touch(m_dir / "KWZMain.exe", "someone else's");
    Touch(m_dir / "db" / "mine.txt", "mine");
    EXPECT_EQ(Install(m_dir), Refused);
    EXPECT_EQ(Entries(m_dir), (std::set<std::string>{"KWZMain.exe", "db"}));
    EXPECT_EQ(ReadWholeFile((m_dir / "KWZMain.exe").string()), "someone else's");
    EXPECT_EQ(Entries(m_dir / "db"), std::set<std::string>{"mine.txt"});
}

// The uninstaller removes what the installer laid out and the program's working files;
// the user's files in those folders stay, with their folders.
TEST_F(Package, UninstallKeepsTheUsersFiles)
{
    ASSERT_EQ(Install(m_dir), 0u);
    Touch(m_dir / "db" / "notes.txt", "mine");
    Touch(m_dir / "ProgressPage" / "mine.htm", "mine");
    Touch(m_dir / "ProgressPage" / "05.htm");
    Touch(m_dir / "temp" / "conf.gdb");
    Touch(m_dir / "temp" / "kept" / "keep.txt", "mine");
    ASSERT_EQ(Uninstall(""), 0u);
    EXPECT_EQ(Entries(m_dir), (std::set<std::string>{"SystemBackup", "db", "ProgressPage", "temp"}));
    EXPECT_EQ(Entries(m_dir / "db"), std::set<std::string>{"notes.txt"});
    EXPECT_EQ(Entries(m_dir / "ProgressPage"), std::set<std::string>{"mine.htm"});
    EXPECT_EQ(Entries(m_dir / "temp"), std::set<std::string>{"kept"});
    EXPECT_EQ(Entries(m_dir / "temp" / "kept"), std::set<std::string>{"keep.txt"});
    ExpectUnregistered();
}

// In the window, a refused folder keeps the folder page open for another choice.
TEST_F(Package, RefusedFolderKeepsTheFolderPage)
{
    Touch(m_dir / "notes.txt", "mine");
    PROCESS_INFORMATION process = {};
    HWND window = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartSetupWindow(process, window));
    MainWindowDriver::Settle(1500);
    // Welcome page, then the folder page, then its install button: clicked as a user does.
    SendMessageA(GetDlgItem(window, IDOK), BM_CLICK, 0, 0);
    MainWindowDriver::Settle(1000);
    PostMessageA(GetDlgItem(window, IDOK), BM_CLICK, 0, 0);
    HWND box = MainWindowDriver::WaitForBox("ZELKO 설치", 10000);
    ASSERT_NE(box, nullptr) << "the folder was not refused";
    EXPECT_NE(MainWindowDriver::BoxText(box).find("다른 파일"), std::string::npos) << MainWindowDriver::BoxText(box);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 5000), static_cast<DWORD>(WAIT_TIMEOUT)) << "the installer ended";
    // The page in the window is still the folder page: its folder field (1019) is there,
    // no progress bar (1004) of the install page.
    HWND page = FindWindowExA(window, nullptr, "#32770", nullptr);
    ASSERT_NE(page, nullptr);
    EXPECT_NE(GetDlgItem(page, 1019), nullptr) << "not the folder page";
    EXPECT_EQ(GetDlgItem(page, 1004), nullptr) << "the install page";
    EXPECT_EQ(Entries(m_dir), std::set<std::string>{"notes.txt"});

    PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
    if (HWND question = MainWindowDriver::WaitForBox("ZELKO 설치", 10000))
        PostMessageA(question, WM_COMMAND, IDYES, 0);
    if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    EXPECT_EQ(Entries(m_dir), std::set<std::string>{"notes.txt"});
}

// A folder holding files of someone else is refused, and nothing there changes.
TEST_F(Package, ForeignFolderIsRefused)
{
    Touch(m_dir / "notes.txt", "mine");
    Touch(m_dir / "temp" / "keep.txt", "mine");
    EXPECT_EQ(Install(m_dir), Refused);
    EXPECT_EQ(Entries(m_dir), (std::set<std::string>{"notes.txt", "temp"}));
    EXPECT_EQ(Entries(m_dir / "temp"), std::set<std::string>{"keep.txt"});
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, UninstallKey));
    EXPECT_FALSE(fs::exists(StartMenuFolder()));

    // The uninstaller told to remove that folder refuses too.
    fs::path foreign = m_root / "foreign";
    fs::rename(m_dir, foreign);
    ASSERT_EQ(Install(m_dir), 0u);
    Touch(foreign / "Uninstall.exe", "someone else's");
    EXPECT_EQ(Uninstall(" /REMOVEBACKUP", foreign), Refused);
    EXPECT_EQ(Entries(foreign), (std::set<std::string>{"notes.txt", "temp", "Uninstall.exe"}));
    EXPECT_EQ(Entries(foreign / "temp"), std::set<std::string>{"keep.txt"});
}
