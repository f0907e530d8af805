#include "tests/optimizer/OptimizerSandbox.h"
#include "tests/kit/SealedDb.h"
#include "tests/kit/TestInstallation.h"

#include "platform/ProgramDir.h"
#include "registry/DeleteKeyTree.h"
#include "store/DbConnection.h"
#include "store/InstallSettings.h"
#include "store/SealedContainer.h"
#include "store/TempNames.h"

#include <cstdio>
#include <filesystem>

std::string TestKeyPath()
{
    return ScratchKey::TestKeyName();
}

void DeleteTestKey()
{
    DeleteKeyTree(HKEY_CURRENT_USER, TestKeyPath().c_str());
}

void OptimizerSandbox::SetUp()
{
    MakeTestInstallation(dir.Path(), {"db", "temp", "SystemBackup", "ProgressPage"});
    CopyFileA(KWZ_TEST_DATA "\\..\\..\\data\\ProgressPage\\result_base.htm",
              dir.File("ProgressPage\\result_base.htm").c_str(), FALSE);
}

void OptimizerSandbox::MakeDatabase(const std::string& name, const std::vector<std::string>& statements)
{
    MakeSealedDb(dir.File("db\\" + name), statements);
}

void OptimizerSandbox::MakeOptimizerDb(const std::vector<std::string>& rows)
{
    // The schema is the shipped one, so the tests follow whatever the installation
    // gets; its rows are left out, the test's own rows stand in for them (the shipped
    // service rows would change the prefix's real services).
    std::string shipped = ReadWholeFile(KWZ_TEST_DATA "\\..\\..\\data\\VellmarOpti.sql");
    ASSERT_NE(std::string::npos, shipped.find("CREATE TABLE OptimizeRunInfo")) << "data\\VellmarOpti.sql not read";
    std::vector<std::string> statements = {
        shipped,
        "DELETE FROM OptimizeRunInfo; DELETE FROM OptimizeRegistryInfo; DELETE FROM OptimizeServiceInfo;",
    };
    statements.insert(statements.end(), rows.begin(), rows.end());
    MakeDatabase("VellmarOpti.xdb", statements);
}

void OptimizerSandbox::MakeStartProgDb()
{
    MakeDatabase("start_prog.xdb", {"CREATE TABLE start_prog (prog_name text UNIQUE, prog_level text);"});
}

std::vector<std::string> OptimizerSandbox::Query(const std::string& name, const std::string& sql)
{
    return QuerySealedDb(dir.File("db\\" + name), sql, "");
}

void OptimizerSandbox::SkipFullHiveExport()
{
    WriteWholeFile(dir.File("SystemBackup\\HKEY_CLASSES_ROOT.REG"), "REGEDIT4\r\n");
}

bool CreateTestService(const std::string& name, DWORD startType)
{
    SC_HANDLE manager = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
    if (!manager)
        return false;
    SC_HANDLE service =
        CreateServiceA(manager, name.c_str(), name.c_str(), SERVICE_ALL_ACCESS, SERVICE_WIN32_OWN_PROCESS, startType,
                       SERVICE_ERROR_IGNORE, "C:\\windows\\system32\\kwz-test-service-never-started.exe", nullptr,
                       nullptr, nullptr, nullptr, nullptr);
    if (service)
        CloseServiceHandle(service);
    CloseServiceHandle(manager);
    return service != nullptr;
}

void DeleteTestService(const std::string& name)
{
    SC_HANDLE manager = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
    if (!manager)
        return;
    if (SC_HANDLE service = OpenServiceA(manager, name.c_str(), SERVICE_ALL_ACCESS))
    {
        DeleteService(service);
        CloseServiceHandle(service);
    }
    CloseServiceHandle(manager);
}

std::string ChildVersion()
{
    char value[32] = {};
    DWORD length = GetEnvironmentVariableA("KWZ_TEST_CHILD_VERSION", value, sizeof(value));
    return length > 0 && length < sizeof(value) ? std::string(value) : std::string();
}

int RunUnderVersion(const std::string& version, const std::string& filter)
{
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string folder = std::filesystem::absolute("scratch").string();
    CreateDirectoryA(folder.c_str(), nullptr);
    std::string exeName = "kwz_opt_" + version + ".exe";
    std::string copy = folder + "\\" + exeName;
    if (!CopyFileA(self, copy.c_str(), FALSE))
        return -1;
    std::string key = "Software\\Wine\\AppDefaults\\" + exeName;
    HKEY handle = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr) !=
        ERROR_SUCCESS)
        return -1;
    RegSetValueExA(handle, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version.c_str()),
                   static_cast<DWORD>(version.size() + 1));
    RegCloseKey(handle);

    SetEnvironmentVariableA("KWZ_TEST_CHILD_VERSION", version.c_str());
    std::string command = "\"" + copy + "\" --gtest_filter=" + filter;
    std::vector<char> line(command.begin(), command.end());
    line.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    DWORD code = static_cast<DWORD>(-1);
    if (CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    {
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    SetEnvironmentVariableA("KWZ_TEST_CHILD_VERSION", nullptr);
    DeleteKeyTree(HKEY_CURRENT_USER, key.c_str());
    DeleteFileA(copy.c_str());
    return static_cast<int>(code);
}
