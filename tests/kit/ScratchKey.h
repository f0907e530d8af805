#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <shlwapi.h>

#include <string>
#include <utility>
#include <vector>

// A registry key of the test's own, deleted with everything below it before the test
// and after it. By default "HKEY_CURRENT_USER\Software\KWZTest\<suite.test>"; a test
// whose data or helper program names a fixed key gives root and path instead.
// Redirect() points a predefined root of this process at a key below it
// (RegOverridePredefKey), so code that writes fixed paths below HKEY_CURRENT_USER or
// HKEY_LOCAL_MACHINE writes here. Failures are reported at the caller's line.
class ScratchKey
{
public:
    explicit ScratchKey(const char* file = __builtin_FILE(), int line = __builtin_LINE())
        : ScratchKey(HKEY_CURRENT_USER, TestKeyName(), file, line)
    {
        m_parentToPrune = "Software\\KWZTest";
    }
    ScratchKey(HKEY root, std::string path, const char* file = __builtin_FILE(), int line = __builtin_LINE())
        : m_root(root), m_path(std::move(path))
    {
        SHDeleteKeyA(m_root, m_path.c_str());
        LONG rc = RegCreateKeyExA(m_root, m_path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_handle, nullptr);
        if (rc != ERROR_SUCCESS)
            ADD_FAILURE_AT(file, line) << "cannot make the scratch key " << m_path << " (error " << rc << ")";
    }
    ~ScratchKey()
    {
        for (HKEY root : m_redirected)
            RegOverridePredefKey(root, nullptr);
        for (HKEY key : m_open)
            RegCloseKey(key);
        if (m_handle)
            RegCloseKey(m_handle);
        SHDeleteKeyA(m_root, m_path.c_str());
        if (!m_parentToPrune.empty())
            SHDeleteEmptyKeyA(m_root, m_parentToPrune.c_str());
    }
    ScratchKey(const ScratchKey&) = delete;
    ScratchKey& operator=(const ScratchKey&) = delete;

    // Path below the root, and the open key itself (usable as a root).
    HKEY Root() const { return m_root; }
    const std::string& Path() const { return m_path; }
    HKEY Handle() const { return m_handle; }
    std::string Sub(const std::string& relative) const { return m_path + "\\" + relative; }

    // From now on the predefined root means "<this key>\<name>" in this process.
    void Redirect(HKEY root, const char* name, const char* file = __builtin_FILE(), int line = __builtin_LINE())
    {
        HKEY target = nullptr;
        LONG rc = RegCreateKeyExA(m_handle, name, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &target, nullptr);
        if (rc != ERROR_SUCCESS)
        {
            GTEST_MESSAGE_AT_(file, line, ("cannot make " + Sub(name)).c_str(), testing::TestPartResult::kFatalFailure);
            return;
        }
        m_open.push_back(target);
        rc = RegOverridePredefKey(root, target);
        if (rc != ERROR_SUCCESS)
        {
            GTEST_MESSAGE_AT_(file, line, ("cannot redirect a root to " + Sub(name)).c_str(),
                              testing::TestPartResult::kFatalFailure);
            return;
        }
        m_redirected.push_back(root);
    }

    // The path the default constructor uses for the running test.
    static std::string TestKeyName()
    {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string path = std::string("Software\\KWZTest\\") + info->test_suite_name() + "." + info->name();
        for (char& c : path)
            if (c == '/')
                c = '_';
        return path;
    }

private:
    HKEY m_root;
    std::string m_path;
    std::string m_parentToPrune;
    HKEY m_handle = nullptr;
    std::vector<HKEY> m_open;
    std::vector<HKEY> m_redirected;
};
