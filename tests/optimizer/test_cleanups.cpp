#include "optimizer/DeleteByShell.h"
#include "optimizer/Optimizer.h"
#include "registry/RegDwordValue.h"
#include "registry/RegStringValue.h"

#include "tests/optimizer/OptimizerSandbox.h"
#include "tests/startup/StartupStateGuard.h"
#include "tests/kit/Files.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <wininet.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

const char MediaPlayer[] = "Software\\Microsoft\\MediaPlayer";
const char LinkName[] = "kwz-test-link";

std::string TempFolder()
{
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    std::string folder(temp);
    if (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    return folder;
}

bool CacheEntryExists(const std::string& url)
{
    DWORD size = 0;
    GetUrlCacheEntryInfoA(url.c_str(), nullptr, &size);
    return GetLastError() == ERROR_INSUFFICIENT_BUFFER;
}

// A cache entry of the given type with a small local file.
bool AddCacheEntry(const std::string& url, DWORD type)
{
    char file[MAX_PATH] = {};
    if (!CreateUrlCacheEntryA(url.c_str(), 0, "txt", file, 0))
        return false;
    WriteWholeFile(file, "cached");
    FILETIME zero = {};
    return CommitUrlCacheEntryA(url.c_str(), file, zero, zero, type, nullptr, 0, nullptr, nullptr) != 0;
}

// The files folder of the recycle bin: Wine moves trashed items to
// $XDG_DATA_HOME/Trash/files, and tools/wine-run puts XDG_DATA_HOME inside the build
// tree. Empty when the variable is missing (Wine reads it from the Unix side, so a
// test cannot set it for itself).
std::string TrashFilesFolder()
{
    char dataHome[MAX_PATH] = {};
    DWORD length = GetEnvironmentVariableA("XDG_DATA_HOME", dataHome, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return std::string();
    std::string folder = std::string("Z:") + dataHome + "/Trash/files";
    for (char& c : folder)
        c = c == '/' ? '\\' : c;
    return folder;
}

// Step 10 always runs the start-up clean-up, which reads its own database.
// A text value below HKEY_CURRENT_USER, its key created when missing.
void SetText(const std::string& path, const char* name, const std::string& text)
{
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS,
              RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr))
        << path;
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
    RegCloseKey(key);
}

class Cleanups : public OptimizerSandbox
{
protected:
    void SetUp() override
    {
        OptimizerSandbox::SetUp();
        MakeStartProgDb();
        // The start-up step works on the prefix's own Run keys and Startup folders:
        // they are held aside for the test and put back exactly afterwards.
        m_startup.reset(new CStartupStateGuard());
    }
    void TearDown() override
    {
        m_startup.reset();
        OptimizerSandbox::TearDown();
    }

    int RunSteps(const std::string& items, COptimizer& optimizer, RecordingProgress& progress)
    {
        OptimizeRunParams params;
        params.items = items;
        params.progress = &progress;
        return optimizer.RunAdditionalCleanups(params, 3, 70, 100);
    }

    std::unique_ptr<CStartupStateGuard> m_startup;
};

}  // namespace

TEST_F(Cleanups, UrlHistoryGoesCookiesAndCachedFilesStay)
{
    const std::string normal = "http://127.0.0.1/kwz-test/page.htm";
    const std::string cookie = "Cookie:root@127.0.0.1/kwz-test/";
    const std::string history = "Visited: root@http://127.0.0.1/kwz-test/visited.htm";
    ASSERT_TRUE(AddCacheEntry(normal, NORMAL_CACHE_ENTRY));
    ASSERT_TRUE(AddCacheEntry(cookie, COOKIE_CACHE_ENTRY));
    FILETIME zero = {};
    ASSERT_TRUE(CommitUrlCacheEntryA(history.c_str(), nullptr, zero, zero, URLHISTORY_CACHE_ENTRY, nullptr, 0, nullptr,
                                     nullptr));
    ASSERT_TRUE(CacheEntryExists(history));

    SetText("Software\\Microsoft\\Internet Explorer\\TypedURLs", "url1", "http://127.0.0.1/");

    COptimizer optimizer;
    RecordingProgress progress;
    EXPECT_EQ(0, RunSteps("00001000000", optimizer, progress));
    EXPECT_FALSE(CacheEntryExists(history));
    EXPECT_TRUE(CacheEntryExists(cookie));
    EXPECT_TRUE(CacheEntryExists(normal));
    EXPECT_EQ("<none>", CRegStringValue("Software\\Microsoft\\Internet Explorer\\TypedURLs\\url1", "<none>").Read());
    EXPECT_NE(std::string::npos, progress.log.find(" - IE 임시 인터넷 폴더 URL 히스토리를 삭제하였습니다.\r\n"
                                                   " - IE 열어본 웹페이지 목록을 삭제하였습니다.\r\n"));
    DeleteUrlCacheEntryA(normal.c_str());
    DeleteUrlCacheEntryA(cookie.c_str());
}

TEST_F(Cleanups, TempFolderKeepsDotNamesAndNeverFollowsLinks)
{
    // The recycle bin this test checks: a probe sent there must land in it.
    std::string trash = TrashFilesFolder();
    ASSERT_FALSE(trash.empty()) << "XDG_DATA_HOME is not set: run this test through tools/wine-run, which sets it "
                                   "inside the build tree (the recycle bin of the sandbox)";
    std::string probeName = "kwz-trash-probe-" + std::to_string(GetTickCount()) + ".txt";
    WriteWholeFile(Path(probeName), "probe");
    ASSERT_TRUE(DeleteByShell(Path(probeName).c_str(), false));
    ASSERT_TRUE(FileExists(trash + "\\" + probeName)) << "the recycle bin is not where the check looks: " << trash;
    DeleteFileA((trash + "\\" + probeName).c_str());
    DeleteFileA((trash + "\\..\\info\\" + probeName + ".trashinfo").c_str());
    // Left-overs of an earlier run of this test would pass for this run's.
    DeleteByShell((trash + "\\kwz-folder").c_str(), true);
    DeleteFileA((trash + "\\kwz-file.txt").c_str());

    std::string temp = TempFolder();
    WriteWholeFile(temp + "\\.kwz-dot", "stays");
    WriteWholeFile(temp + "\\kwz-file.txt", "goes");
    CreateDirectoryA((temp + "\\kwz-folder").c_str(), nullptr);
    CreateDirectoryA((temp + "\\kwz-folder\\deeper").c_str(), nullptr);
    WriteWholeFile(temp + "\\kwz-folder\\deeper\\inner.txt", "goes");
    // The link was made by the test set-up on the Unix side; it points at a folder with files.
    std::string link = temp + "\\" + LinkName;
    ASSERT_TRUE(FileExists(link)) << "made by the set-up of this test";
    ASSERT_TRUE(GetFileAttributesA(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT);
    ASSERT_TRUE(FileExists(link + "\\kept.txt"));
    // The set-up's target folder lies in the test's working folder.
    std::string target = std::filesystem::absolute("link-target").string();
    ASSERT_TRUE(FileExists(target + "\\kept.txt"));

    COptimizer optimizer;
    RecordingProgress progress;
    EXPECT_EQ(0, RunSteps("00000000100", optimizer, progress));
    EXPECT_TRUE(FileExists(temp + "\\.kwz-dot"));
    EXPECT_FALSE(FileExists(temp + "\\kwz-file.txt"));
    EXPECT_FALSE(FileExists(temp + "\\kwz-folder"));
    EXPECT_TRUE(FileExists(target + "\\kept.txt")) << "the link's target keeps its files";
    EXPECT_TRUE(FileExists(target + "\\sub\\kept2.txt"));
    // Where the platform can remove a link as a link it is gone; where it cannot
    // (Wine 8 refuses RemoveDirectory on a folder link) it stays as a link.
    EXPECT_TRUE(!FileExists(link) || (GetFileAttributesA(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT));
    EXPECT_NE(std::string::npos, progress.log.find(" - 윈도우 임시 디렉토리를 비웠습니다.\r\n"));

    // Deleted permanently: nothing of it is in the recycle bin (checked where the probe
    // of the set-up above really landed).
    EXPECT_FALSE(FileExists(trash + "\\kwz-folder")) << trash;
    EXPECT_FALSE(FileExists(trash + "\\kwz-file.txt")) << trash;
    DeleteFileA((temp + "\\.kwz-dot").c_str());
    EXPECT_TRUE(boxes.empty()) << boxes[0].caption << ": " << boxes[0].text;
}

TEST_F(Cleanups, MediaPlayerListsGoAndAnAbsentSettingStaysAbsent)
{
    std::string preferences = std::string(MediaPlayer) + "\\Preferences\\DisableMRU";
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, (std::string(MediaPlayer) + "\\Preferences").c_str(), 0, KEY_ALL_ACCESS,
                      &key) == ERROR_SUCCESS)
    {
        RegDeleteValueA(key, "DisableMRU");
        RegCloseKey(key);
    }
    for (const char* list : {"\\Player\\RecentFileList\\Sub", "\\Player\\RecentURLList"})
        SetText(std::string(MediaPlayer) + list, "File0", "a");
    COptimizer optimizer;
    RecordingProgress progress;
    EXPECT_EQ(0, RunSteps("00000001000", optimizer, progress));
    EXPECT_FALSE(CRegDwordValue(preferences.c_str(), 0xFFFFFFFF).IsRead()) << "DisableMRU stays absent";
    for (const char* list : {"\\Player\\RecentFileList", "\\Player\\RecentURLList"})
        EXPECT_NE(ERROR_SUCCESS,
                  RegOpenKeyExA(HKEY_CURRENT_USER, (std::string(MediaPlayer) + list).c_str(), 0, KEY_READ, &key))
            << list;

    // A setting the player wrote is switched on.
    CRegDwordValue(preferences.c_str(), 0xFFFFFFFF, true).Assign(0);
    COptimizer again;
    EXPECT_EQ(0, RunSteps("00000001000", again, progress));
    EXPECT_EQ(1u, CRegDwordValue(preferences.c_str(), 0xFFFFFFFF).Read());
    RegOpenKeyExA(HKEY_CURRENT_USER, (std::string(MediaPlayer) + "\\Preferences").c_str(), 0, KEY_ALL_ACCESS, &key);
    RegDeleteValueA(key, "DisableMRU");
    RegCloseKey(key);
}

TEST_F(Cleanups, DefaultTicksActOnTheirStepsOnly)
{
    const char runList[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RunMRU";
    SetText(runList, "a", "notepad\\1");
    SetText(runList, "MRUList", "a");
    std::string temp = TempFolder();
    WriteWholeFile(temp + "\\kwz-unticked.txt", "stays: the temporary folder is not ticked");
    COptimizer optimizer;
    RecordingProgress progress;
    EXPECT_EQ(0, RunSteps("10001111011", optimizer, progress));
    const char* lines[] = {
        "[시스템 최적화] 추가 시스템 최적화를 실행합니다.", " - IE 임시 인터넷 폴더 URL 히스토리를 삭제하였습니다.",
        " - IE 열어본 웹페이지 목록을 삭제하였습니다.",     " - 프로그램 실행 목록을 삭제하였습니다.",
        " - 내 최근 문서의 목록을 삭제하였습니다.",         " - 모든 드라이브의 휴지통을 비웠습니다.",
        " - 시작프로그램 목록을 정리하였습니다.",           "[시스템 최적화] 추가 시스템 최적화를 완료하였습니다.",
    };
    std::string expected;
    for (const char* line : lines)
        expected += std::string(line) + "\r\n";
    EXPECT_EQ(expected, progress.log);
    EXPECT_EQ("추가 시스템 최적화를 시작합니다.", progress.steps.front().second);
    EXPECT_EQ("추가 시스템 최적화를 완료하였습니다.", progress.steps.back().second);
    EXPECT_EQ(100, progress.bar.back());
    EXPECT_EQ("<none>", CRegStringValue((std::string(runList) + "\\a").c_str(), "<none>").Read());
    EXPECT_EQ("<none>", CRegStringValue((std::string(runList) + "\\MRUList").c_str(), "<none>").Read());
    EXPECT_TRUE(FileExists(temp + "\\kwz-unticked.txt"));
    DeleteFileA((temp + "\\kwz-unticked.txt").c_str());
}

TEST_F(Cleanups, StopBetweenSteps)
{
    OptimizeRunParams params;
    params.items = "00000000001";
    params.stop = 1;
    RecordingProgress progress;
    params.progress = &progress;
    COptimizer optimizer;
    EXPECT_EQ(1, optimizer.RunAdditionalCleanups(params, 3, 70, 100));
    EXPECT_EQ("[시스템 최적화] 추가 시스템 최적화를 실행합니다.\r\n[시스템 최적화]시스템 최적화가 중지되었습니다.\r\n",
              progress.log);
}

// Prefetch files go on code 6 only; Windows 2000 keeps them.
TEST_F(Cleanups, PrefetchOnlyOnLaterNt)
{
    if (ChildVersion().empty())
    {
        EXPECT_EQ(0, RunUnderVersion("win2k", "Cleanups.PrefetchOnlyOnLaterNt"));
        EXPECT_EQ(0, RunUnderVersion("winxp", "Cleanups.PrefetchOnlyOnLaterNt"));
        return;
    }
    char windows[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, MAX_PATH);
    std::string folder = std::string(windows) + "\\Prefetch";
    CreateDirectoryA(folder.c_str(), nullptr);
    std::string file = folder + "\\KWZTEST.EXE-00000000.pf";
    WriteWholeFile(file, "prefetch");
    COptimizer optimizer;
    RecordingProgress progress;
    EXPECT_EQ(0, RunSteps("00000000001", optimizer, progress));
    EXPECT_EQ(ChildVersion() == "win2k", FileExists(file)) << ChildVersion();
    DeleteFileA(file.c_str());
}
