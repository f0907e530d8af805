#include "registry/SplitKeyName.h"

#include <gtest/gtest.h>

#include <string>

TEST(SplitValueKeyText, PathAndNameFromOneText)
{
    struct Case
    {
        const char* text;
        const char* path;
        const char* name;
    } cases[] = {
        {"Software\\ZELKO\\OPTION", "Software\\ZELKO", "OPTION"},
        {"OPTION", "", "OPTION"},                                      // directly below the root
        {"\\\\Software\\ZELKO\\OPTION", "Software\\ZELKO", "OPTION"},  // leading backslashes dropped
        {"Software\\ZELKO\\", "Software\\ZELKO", ""},                  // the key's default value
        {"Software\\ZELKO\\\\\\", "Software\\ZELKO", ""},
        {"Software\\ZELKO\\\\OPTION", "Software\\ZELKO", "OPTION"},  // doubled separator
        {"A\\B", "A", "B"},
        {"Control Panel\\Desktop\\Wallpaper", "Control Panel\\Desktop", "Wallpaper"},
        {"", "", ""},
        {"\\", "", ""},
        // "시작" in CP949: no byte of a two-byte character is a backslash
        {"Software\\\xBD\xC3\xC0\xDB\\\xB0\xAA", "Software\\\xBD\xC3\xC0\xDB", "\xB0\xAA"},
    };
    for (const Case& c : cases)
    {
        std::string path = "untouched", name = "untouched";
        SplitValueKeyText(c.text, path, name);
        EXPECT_EQ(c.path, path) << "text: " << c.text;
        EXPECT_EQ(c.name, name) << "text: " << c.text;
    }
}

TEST(SplitKeyName, RootNameAndSubKey)
{
    struct Case
    {
        const char* text;
        bool ok;
        const char* root;
        const char* subKey;
    } cases[] = {
        {"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion", true, "HKEY_CURRENT_USER",
         "Software\\Microsoft\\Windows\\CurrentVersion"},
        {"HKEY_LOCAL_MACHINE\\SYSTEM", true, "HKEY_LOCAL_MACHINE", "SYSTEM"},
        {"HKEY_LOCAL_MACHINE\\", true, "HKEY_LOCAL_MACHINE", ""},
        {"\\Software", true, "", "Software"},
        {"HKEY_USERS\\.DEFAULT\\Software\\", true, "HKEY_USERS", ".DEFAULT\\Software\\"},
        {"HKEY_CURRENT_USER", false, "untouched", "untouched"},
        {"", false, "untouched", "untouched"},
    };
    for (const Case& c : cases)
    {
        std::string root = "untouched", subKey = "untouched";
        EXPECT_EQ(c.ok, SplitKeyName(c.text, root, subKey)) << "text: " << c.text;
        EXPECT_EQ(c.root, root) << "text: " << c.text;
        EXPECT_EQ(c.subKey, subKey) << "text: " << c.text;
    }
}
