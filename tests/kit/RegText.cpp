/*
 * Reads and writes registry values with the ANSI functions, closing each key once it has been
 * opened. Readers answer false when a key or value is missing, while writers report fatal test
 * failures at the caller's file and line.
 */
#include "tests/kit/RegText.h"

#include <gtest/gtest.h>

#include <vector>

bool ReadRegText(HKEY root, const std::string& path, const char* name, std::string* text, DWORD* type)
{
    HKEY key;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    DWORD size = 0, kind = 0;
    // The first query passes no buffer and only learns the value's size and type.
    LONG rc = RegQueryValueExA(key, name, nullptr, &kind, nullptr, &size);
    // The extra zeroed byte keeps the buffer non-empty even when the value has no bytes.
    std::vector<char> data(size + 1, 0);
    if (rc == ERROR_SUCCESS)
        rc = RegQueryValueExA(key, name, nullptr, &kind, reinterpret_cast<BYTE*>(data.data()), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS)
        return false;
    // Drops only one trailing zero: a REG_SZ "ab" stored as 3 bytes gives size 2 and the text
    // "ab".
    if (size > 0 && data[size - 1] == 0)
        --size;
    if (text)
        text->assign(data.data(), size);
    if (type)
        *type = kind;
    return true;
}

bool KeyExists(HKEY root, const std::string& path, REGSAM view)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ | view, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

bool ValueExists(HKEY root, const std::string& path, const char* name, REGSAM view)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ | view, &key) != ERROR_SUCCESS)
        return false;
    // A query with no outputs succeeds only when the value is there.
    bool found = RegQueryValueExA(key, name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    RegCloseKey(key);
    return found;
}

void DeleteRegValue(HKEY root, const std::string& path, const char* name)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return;
    // The result is ignored, so an absent value is no error.
    RegDeleteValueA(key, name);
    RegCloseKey(key);
}

void WriteRegData(HKEY root, const std::string& path, const char* name, DWORD type, const void* data, DWORD size,
                  const char* file, int line)
{
    HKEY key;
    // Opens the key or makes it, so a writer needs no existing path.
    LONG rc = RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
    if (rc != ERROR_SUCCESS)
    {
        GTEST_MESSAGE_AT_(file, line, ("cannot make " + path + " (error " + std::to_string(rc) + ")").c_str(),
                          testing::TestPartResult::kFatalFailure);
        return;
    }
    rc = RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS)
        GTEST_MESSAGE_AT_(
            file, line,
            ("cannot write " + path + "\\" + (name ? name : "") + " (error " + std::to_string(rc) + ")").c_str(),
            testing::TestPartResult::kFatalFailure);
}

void WriteRegText(HKEY root, const std::string& path, const char* name, const std::string& text, const char* file,
                  int line)
{
    // The size counts the terminating zero, so "ab" is stored as 3 bytes, the form ReadRegText
    // strips again.
    WriteRegData(root, path, name, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1), file, line);
}
