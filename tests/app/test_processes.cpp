/*
 * Runs a small helper program under the names of sibling programs inside a scratch install folder.
 * The tests check ending processes by name, starting siblings through header commands, the live
 * update launch and LaunchProgram. The helper either waits, or writes its command line to a .txt
 * file beside itself and renames it into place when complete, and WaitForRecord polls for that
 * file. The Siblings fixture points the program directory at "Inst Dir" inside the scratch folder,
 * with a temp subfolder, and records message boxes through BoxRecorder. In TearDown it terminates,
 * waits for and closes every process that Start began.
 */
#include "app/AppTexts.h"
#include "app/HeaderCommands.h"
#include "res/DialogIds.h"
#include "res/MainDlgIds.h"
#include "res/PageIds.h"
#include "app/LaunchProgram.h"
#include "app/LiveUpdate.h"
#include "platform/ProgramDir.h"
#include "app/RunHeaderCommand.h"
#include "platform/SiblingPrograms.h"
#include "platform/TerminateProcessByName.h"
#include "store/FileBytes.h"

#include "tests/kit/ScratchDir.h"
#include "tests/kit/BoxRecorder.h"
#include "tests/kit/Files.h"
#include "tests/kit/WaitUntil.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <tlhelp32.h>

#include <string>
#include <vector>

namespace {

// Polls for a file the helper writes; the helper renames it into place when complete.
std::string WaitForRecord(const std::string& path)
{
    // Waits up to ten seconds. On timeout the empty record makes the later find checks fail, and
    // they print the record.
    if (!PollUntil([&] { return FileExists(path); }, std::chrono::milliseconds(10000)))
        return std::string();
    return ReadWholeFile(path);
}

class Siblings : public testing::Test
{
protected:
    void SetUp() override
    {
        // The blank in the folder name is what the quoting test relies on.
        install = dir.File("Inst Dir");
        ASSERT_TRUE(CreateDirectoryA(install.c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryA((install + "\\temp").c_str(), nullptr));
        ASSERT_TRUE(SetProgramDir(install.c_str()));
    }
    void TearDown() override
    {
        for (HANDLE process : started)
        {
            TerminateProcess(process, 0);
            WaitForSingleObject(process, 5000);
            CloseHandle(process);
        }
    }

    // Places the helper program under another name.
    void InstallHelper(const std::string& path)
    {
        ASSERT_TRUE(CopyFileA(KWZ_SIBLING_HELPER, path.c_str(), FALSE)) << path;
    }

    HANDLE Start(const std::string& exe, const char* args)
    {
        std::string line = "\"" + exe + "\" " + args;
        STARTUPINFOA startup = {};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION info = {};
        // CreateProcessA may write into the command line, hence the mutable string buffer; EXPECT
        // stands in place of ASSERT because this method returns a handle.
        EXPECT_TRUE(CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info));
        CloseHandle(info.hThread);
        // Each handle is kept so that TearDown can end the process even when a test stops early.
        started.push_back(info.hProcess);
        return info.hProcess;
    }

    ScratchDir dir;
    std::string install;
    BoxRecorder boxes;
    std::vector<HANDLE> started;
};

bool Running(HANDLE process)
{
    // A zero timeout only polls: WAIT_TIMEOUT means the process has not ended yet.
    return WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
}

// Process ids named name, in snapshot order.
std::vector<DWORD> SnapshotIds(const char* name)
{
    std::vector<DWORD> ids;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 entry;
    // Process32First requires dwSize to be set before the first call.
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
        if (lstrcmpiA(entry.szExeFile, name) == 0)
            ids.push_back(entry.th32ProcessID);
    CloseHandle(snapshot);
    return ids;
}

}  // namespace

TEST_F(Siblings, TerminateEndsOnlyTheFirstMatchingProcess)
{
    std::string exe = install + "\\KWZMain.exe";
    InstallHelper(exe);
    HANDLE a = Start(exe, "wait 30");
    HANDLE b = Start(exe, "wait 30");
    std::vector<DWORD> ids;
    // Both copies may take a moment to appear in a snapshot, so this polls for up to five seconds.
    PollUntil(
        [&] {
            ids = SnapshotIds("KWZMain.exe");
            return ids.size() >= 2;
        },
        std::chrono::milliseconds(5000));
    ASSERT_EQ(2u, ids.size());

    // A name that is only a suffix of the running file name, and an empty name, must end nothing.
    TerminateProcessByName("main.exe");  // a different name ends nothing
    TerminateProcessByName("");
    EXPECT_TRUE(Running(a));
    EXPECT_TRUE(Running(b));

    // Different letter case and a trailing blank still match.
    TerminateProcessByName("kwzmain.exe ");
    // ids[0] is the first match in snapshot order, so its handle is the one expected to end.
    HANDLE first = GetProcessId(a) == ids[0] ? a : b;
    HANDLE second = first == a ? b : a;
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(first, 5000));
    DWORD code = 0;
    GetExitCodeProcess(first, &code);
    // The helper exits with 0 after waiting, so 0xFFFFFFFF shows the process was terminated rather
    // than finishing on its own.
    EXPECT_EQ(0xFFFFFFFFu, code);
    EXPECT_TRUE(Running(second)) << "only the first in snapshot order ends";
}

TEST_F(Siblings, MissingSiblingShowsTheMessageOnce)
{
    // No sibling program is installed, so the command returns true and shows one launch-failed
    // box.
    ASSERT_TRUE(RunHeaderCommand(nullptr, IDD_SETTINGS_PAGE, IDC_SET_BLOCK_LIST));
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(LaunchFailedText, boxes[0].text);
    EXPECT_EQ(LaunchFailedCaption, boxes[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), boxes[0].type & MB_ICONMASK);
    // A second missing sibling returns false and adds no box, so the message appears once.
    EXPECT_FALSE(RunHeaderCommand(nullptr, IDD_SETTINGS_PAGE, IDC_OPT_START_PROGRAMS));
    EXPECT_EQ(1u, boxes.size());
}

TEST_F(Siblings, QuotedPathCannotStartAProgramBeforeTheBlank)
{
    // Unquoted, "<scratch>\Inst Dir\TarnockTaskMgr.exe" would start "<scratch>\Inst.exe".
    InstallHelper(dir.File("Inst.exe"));
    // The task manager sibling is missing, so only the launch-failed box appears.
    ASSERT_TRUE(RunHeaderCommand(nullptr, IDD_MAIN, IDC_MAIN_TASK_MANAGER));
    EXPECT_EQ(1u, boxes.size());
    // Gives a wrongly started helper time to write its record before the check that none exists.
    Sleep(500);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(dir.File("Inst.txt").c_str()));
}

TEST_F(Siblings, SiblingStartsWithoutArguments)
{
    InstallHelper(install + "\\ZelkoReport.exe");
    ASSERT_TRUE(RunHeaderCommand(nullptr, IDD_HOME_PAGE, IDC_HOME_REPORT));
    std::string record = WaitForRecord(install + "\\ZelkoReport.txt");
    EXPECT_TRUE(boxes.empty());
    // argc=1 and a command line of just the quoted path show that no arguments were added.
    EXPECT_NE(std::string::npos, record.find("argc=1\n")) << record;
    EXPECT_NE(std::string::npos, record.find("line=\"" + install + "\\ZelkoReport.exe\"\n")) << record;
}

TEST_F(Siblings, LiveUpdateRunsFromAFreshCopyWithTheFolderAsOneArgument)
{
    std::string source = install + "\\TarnockLiveUpdate.exe";
    std::string copy = install + "\\temp\\TarnockLiveUpdate.exe";
    InstallHelper(source);
    // A stale copy already sits in temp, so the test can check that it is replaced rather than
    // reused.
    ASSERT_TRUE(ReplaceFileBytes(copy.c_str(), reinterpret_cast<const unsigned char*>("stale"), 5));
    LaunchLiveUpdate();
    std::string record = WaitForRecord(install + "\\temp\\TarnockLiveUpdate.txt");
    EXPECT_TRUE(boxes.empty());
    // The install folder arrives as one argument even though it contains a blank.
    EXPECT_NE(std::string::npos, record.find("argc=2\narg=" + install + "\n")) << record;
    // The copy now holds the installed program's bytes.
    EXPECT_EQ(ReadWholeFile(source), ReadWholeFile(copy));
}

TEST_F(Siblings, LiveUpdateWithoutTheProgramShowsTheLaunchMessage)
{
    ASSERT_TRUE(RunHeaderCommand(nullptr, IDD_MAIN, IDC_MAIN_TAB_UPDATE));
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(LaunchFailedText, boxes[0].text);
}

TEST_F(Siblings, LaunchProgramPassesTheCommandLineAndReturnsAtOnce)
{
    std::string exe = install + "\\Some Tool.exe";
    InstallHelper(exe);
    // LaunchProgram is expected to return within three seconds.
    DWORD before = GetTickCount();
    LaunchProgram(("\"" + exe + "\" one \"two words\"").c_str());
    EXPECT_LT(GetTickCount() - before, 3000u);
    std::string record = WaitForRecord(install + "\\Some Tool.txt");
    // The quoted "two words" must arrive as a single argument.
    EXPECT_NE(std::string::npos, record.find("argc=3\narg=one\narg=two words\n")) << record;
    EXPECT_TRUE(boxes.empty());
}
