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

inline bool KeyExists(const std::string& relative)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, Sub(relative).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

inline bool ValueExists(const std::string& relative, const std::string& name)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, Sub(relative).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    bool exists = RegQueryValueExA(key, name.empty() ? nullptr : name.c_str(), nullptr, nullptr, nullptr, nullptr) ==
                  ERROR_SUCCESS;
    RegCloseKey(key);
    return exists;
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

inline void WriteText(const std::string& path, const std::string& text)
{
    ASSERT_TRUE(ReplaceFileBytes(path.c_str(), reinterpret_cast<const unsigned char*>(text.data()), text.size()))
        << path;
}

inline bool PathExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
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
        for (int i = 0; m_started && i < 200 && !PathExists(readyFile) && Running(); ++i)
            Sleep(50);
        m_ready = m_started && PathExists(readyFile);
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
        ASSERT_TRUE(SetProgramDir(dir.Path().c_str()));
        CreateDirectoryA(dir.File("db").c_str(), nullptr);
        CreateDirectoryA(dir.File("temp").c_str(), nullptr);
        WriteText(dir.File("KWZMain.ini"), std::string("[Install]\r\nSealKeyText=") + KWZ_SCANNER_FIXTURE_KEY + "\r\n");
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
        std::string plain = dir.File("conf.plain");
        DeleteFileA(plain.c_str());
        {
            CDbConnection db;
            db.Open(plain.c_str(), 0);
            db.ExecuteStatement("CREATE TABLE healed_history (id number(10) not null, result number(10) not null, "
                                "date_time varchar(20) not null);");
            db.ExecuteStatement("INSERT INTO healed_history VALUES(8431, -1, '2005-10-04 13:50:00');");
            for (const std::string& row : rows)
                db.ExecuteStatement(("INSERT INTO healed_history VALUES(" + row + ");").c_str());
        }
        ASSERT_TRUE(Seal(plain.c_str(), ConfPath().c_str()));
        DeleteFileA(plain.c_str());
    }

    std::string ConfPath() const { return dir.File("db\\conf.xdb"); }

    // Rows of healed_history as "id,result,date" in id order.
    std::vector<std::string> History()
    {
        std::string plain = dir.File("history.plain");
        EXPECT_TRUE(Unseal(ConfPath().c_str(), plain.c_str()));
        std::vector<std::string> rows;
        {
            CDbConnection db;
            db.Open(plain.c_str(), 0);
            for (CDbQuery q = db.ExecuteQuery("select id, result, date_time from healed_history order by id;");
                 !q.IsEof(); q.NextRow())
                rows.push_back(std::string(q.FieldString(0)) + "," + q.FieldString(1) + "," + q.FieldString(2));
        }
        DeleteFileA(plain.c_str());
        return rows;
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
