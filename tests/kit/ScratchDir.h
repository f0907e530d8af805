#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// A folder of the test's own below the working directory (inside the build tree),
// emptied before the test and removed after it.
class ScratchDir
{
public:
    ScratchDir()
    {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        m_path = std::filesystem::absolute(std::filesystem::path("scratch") / name);
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
        std::filesystem::create_directories(m_path);
    }
    ~ScratchDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

    // A path inside the folder, in the platform's own form.
    std::string File(const std::string& name) const { return (m_path / name).string(); }
    std::string Path() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};
