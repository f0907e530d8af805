#pragma once

// A sandbox installation for scanner tests: ProgramDir with its settings and db
// folder, recorded message boxes, the tests' own registry key and home-folder
// directory (both removed before and after each test), and helper processes.
#include "platform/Clock.h"
#include "platform/ProgramDir.h"
#include "store/DbConnection.h"
#include "store/FileBytes.h"
#include "store/SealedContainer.h"

#include "tests/kit/ScratchDir.h"
#include "tests/kit/BoxRecorder.h"
#include "tests/kit/ScratchKey.h"
#include "tests/kit/Files.h"
#include "tests/kit/RegText.h"
#include "tests/kit/SealedDb.h"
#include "tests/kit/WaitUntil.h"
#include "tests/kit/TestInstallation.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace scannertest {

// Fixed, not named after the test: the signature fixtures and the COM server fixture
// name keys below it.
const char TestKey[] = "Software\\KwzTest\\Scanner";

inline std::string Sub(const std::string& relative)
{
    return std::string(TestKey) + "\\" + relative;
}

inline HKEY CreateKey(const std::string& relative)
{
    HKEY key = nullptr;
    EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, Sub(relative).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                             nullptr, &key, nullptr));
    return key;
}

inline void SetValue(const std::string& relative, const std::string& name, DWORD type, const void* data, size_t size)
{
    HKEY key = CreateKey(relative);
    EXPECT_EQ(ERROR_SUCCESS, RegSetValueExA(key, name.empty() ? nullptr : name.c_str(), 0, type,
                                            static_cast<const BYTE*>(data), static_cast<DWORD>(size)));
    RegCloseKey(key);
}

inline void SetText(const std::string& relative, const std::string& name, const std::string& text, DWORD type = REG_SZ)
{
    SetValue(relative, name, type, text.c_str(), text.size() + 1);
}

inline void SetNumber(const std::string& relative, const std::string& name, DWORD number)
{
    SetValue(relative, name, REG_DWORD, &number, sizeof(number));
}

// Below the test key; an empty name is the default value.
inline bool KeyExists(const std::string& relative)
{
    return ::KeyExists(HKEY_CURRENT_USER, Sub(relative));
}

inline bool ValueExists(const std::string& relative, const std::string& name)
{
    return ::ValueExists(HKEY_CURRENT_USER, Sub(relative), name.empty() ? nullptr : name.c_str());
}

inline std::string Expand(const char* text)
{
    char out[MAX_PATH] = {};
    ExpandEnvironmentStringsA(text, out, sizeof(out));
    return out;
}

// The home folder the scanner resolves, with backslashes.
inline std::string HomeFolder()
{
    return Expand("%SystemDrive%") + Expand("%HOMEPATH%");
}

inline std::string HomeTestFolder()
{
    return HomeFolder() + "\\KwzScanTest";
}

inline std::string Fixture(const std::string& name)
{
    return std::string(KWZ_SCANNER_FIXTURES) + "/" + name;
}

// A helper process in one of its modes; it is ended (if still running) when the object goes.
class HelperProcess
{
public:
    HelperProcess(const std::string& exe, const std::string& mode, const std::string& target,
                  const std::string& readyFile)
    {
        DeleteFileA(readyFile.c_str());
        std::string command = "\"" + exe + "\" " + mode + " \"" + target + "\" \"" + readyFile + "\" 60";
        STARTUPINFOA startup = {};
        startup.cb = sizeof(startup);
        std::vector<char> line(command.begin(), command.end());
        line.push_back('\0');
        m_started = CreateProcessA(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                   &m_info) != FALSE;
        if (m_started)
            PollUntil([&] { return FileExists(readyFile) || !Running(); }, std::chrono::milliseconds(10000));
        m_ready = m_started && FileExists(readyFile);
        DeleteFileA(readyFile.c_str());
    }
    ~HelperProcess()
    {
        if (!m_started)
            return;
        if (Running())
        {
            TerminateProcess(m_info.hProcess, 1);
            WaitForSingleObject(m_info.hProcess, 5000);
        }
        CloseHandle(m_info.hProcess);
        CloseHandle(m_info.hThread);
    }
    bool Ready() const { return m_ready; }
    DWORD Id() const { return m_info.dwProcessId; }
    bool Running() const { return m_started && WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT; }
    bool EndedWithin(DWORD ms) const { return m_started && WaitForSingleObject(m_info.hProcess, ms) == WAIT_OBJECT_0; }

private:
    PROCESS_INFORMATION m_info = {};
    bool m_started = false;
    bool m_ready = false;
};

class ScannerSandbox : public testing::Test
{
protected:
    void SetUp() override
    {
        MakeTestInstallation(dir.Path(), {"db", "temp"});
        CleanMachine();
        CreateDirectoryA(HomeTestFolder().c_str(), nullptr);
        MakeConf({});
    }
    void TearDown() override
    {
        SetTestClock(nullptr, nullptr);
        CleanMachine();
    }

    static void CleanMachine()
    {
        std::error_code ignored;
        std::filesystem::remove_all(HomeTestFolder(), ignored);
    }

    // "conf.xdb" with the bootstrap row and the given (id, result, date) rows.
    void MakeConf(const std::vector<std::string>& rows)
    {
        std::vector<std::string> sql = {
            "CREATE TABLE healed_history (id number(10) not null, result number(10) not null, date_time varchar(20) "
            "not null);",
            "INSERT INTO healed_history VALUES(8431, -1, '2005-10-04 13:50:00');",
        };
        for (const std::string& row : rows)
            sql.push_back("INSERT INTO healed_history VALUES(" + row + ");");
        MakeSealedDb(ConfPath(), sql);
    }

    std::string ConfPath() const { return dir.File("db\\conf.xdb"); }

    // Rows of healed_history as "id,result,date" in id order.
    std::vector<std::string> History()
    {
        return QuerySealedDb(ConfPath(),
                             "select id || ',' || result || ',' || date_time from healed_history order by id;");
    }

    void InstallSignature(const std::string& fixture, int number)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "db\\vellmar%02d.xdb", number);
        ASSERT_TRUE(CopyFileA(Fixture(fixture + ".xdb").c_str(), dir.File(name).c_str(), FALSE)) << fixture;
    }

    std::vector<RecordedBox> Boxes() const { return boxes.Boxes(); }

    ScratchDir dir;
    ScratchKey key{HKEY_CURRENT_USER, TestKey};
    BoxRecorder boxes;
};

}  // namespace scannertest
