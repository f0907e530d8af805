#include "registry/RegDwordValue.h"
#include "registry/RegStringValue.h"
#include "registry/RootKeyFromName.h"

#include "tests/kit/RegText.h"
#include "tests/kit/ScratchKey.h"

#include <gtest/gtest.h>

#include <string>

TEST(RootKeyFromName, SevenExactNames)
{
    struct Case
    {
        const char* name;
        HKEY key;
    } cases[] = {
        {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
        {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
        {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
        {"HKEY_USERS", HKEY_USERS},
        {"HKEY_PERFORMANCE_DATA", HKEY_PERFORMANCE_DATA},
        {"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
        {"HKEY_DYN_DATA", HKEY_DYN_DATA},
        {"hkey_local_machine", nullptr},
        {"HKLM", nullptr},
        {"HKEY_LOCAL_MACHINE ", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.key, RootKeyFromName(c.name)) << c.name;
}

TEST(RegStringValue, MissingKeyGivesDefaultThenAssignCreatesIt)
{
    ScratchKey key;
    std::string full = key.Sub("Deep\\Er\\Name");
    CRegStringValue value(full.c_str(), "fallback");
    EXPECT_FALSE(value.IsRead());
    EXPECT_EQ("fallback", value.Read());
    EXPECT_FALSE(value.IsRead());
    EXPECT_EQ("", value.Value());

    value.Assign("written");
    EXPECT_TRUE(value.IsRead());
    std::string stored;
    DWORD type = 0;
    ASSERT_TRUE(ReadRegText(HKEY_CURRENT_USER, key.Sub("Deep\\Er"), "Name", &stored, &type));
    EXPECT_EQ("written", stored);
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
    EXPECT_EQ("written", CRegStringValue(full.c_str(), "fallback").Read());
}

TEST(RegStringValue, AssignWritesOnlyWhatDiffersUnlessForced)
{
    ScratchKey key;
    std::string full = key.Sub("Name");
    WriteRegText(HKEY_CURRENT_USER, key.Path(), "Name", "old");
    for (bool force : {false, true})
    {
        WriteRegText(HKEY_CURRENT_USER, key.Path(), "Name", "old");
        CRegStringValue value(full.c_str(), "", force);
        EXPECT_TRUE(value.IsRead());
        EXPECT_EQ("old", value.Value());
        // Someone else changes the stored text; the object still caches "old".
        WriteRegText(HKEY_CURRENT_USER, key.Path(), "Name", "other");
        value.Assign("old");
        std::string stored;
        ASSERT_TRUE(ReadRegText(HKEY_CURRENT_USER, key.Path(), "Name", &stored));
        EXPECT_EQ(force ? "old" : "other", stored) << "force " << force;
        value.Assign("new");
        ASSERT_TRUE(ReadRegText(HKEY_CURRENT_USER, key.Path(), "Name", &stored));
        EXPECT_EQ("new", stored);
    }
    // Texts compare byte for byte: letter case and two-byte characters count.
    WriteRegText(HKEY_CURRENT_USER, key.Path(), "Name", "Abc");
    CRegStringValue value(full.c_str());
    value.Assign("abc");
    std::string stored;
    ASSERT_TRUE(ReadRegText(HKEY_CURRENT_USER, key.Path(), "Name", &stored));
    EXPECT_EQ("abc", stored);
    value.Assign("시작 페이지");
    ASSERT_TRUE(ReadRegText(HKEY_CURRENT_USER, key.Path(), "Name", &stored));
    EXPECT_EQ("시작 페이지", stored);
}

TEST(RegStringValue, NameWithoutPathAndDefaultValue)
{
    ScratchKey key;
    // The test key stands in for a predefined root.
    CRegStringValue direct("OPTION", "", false, key.Handle());
    EXPECT_EQ("", direct.Path());
    direct.Assign("123");
    std::string stored;
    ASSERT_TRUE(ReadRegText(key.Handle(), "", "OPTION", &stored));
    EXPECT_EQ("123", stored);

    CRegStringValue byDefault("Sub\\", "", false, key.Handle());
    EXPECT_EQ("Sub", byDefault.Path());
    EXPECT_EQ("", byDefault.Name());
    byDefault.Assign("default text");
    ASSERT_TRUE(ReadRegText(key.Handle(), "Sub", "", &stored));
    EXPECT_EQ("default text", stored);
    ASSERT_TRUE(ReadRegText(key.Handle(), "Sub", nullptr, &stored));
    EXPECT_EQ("default text", stored);
}

TEST(RegStringValue, ReadStopsAtStoredLengthOrFirstZero)
{
    ScratchKey key;
    struct Case
    {
        const char* label;
        DWORD type;
        std::string data;
        const char* expected;
    } cases[] = {
        {"binary without zero", REG_BINARY, std::string("abc"), "abc"},
        {"text without zero", REG_SZ, std::string("xyz"), "xyz"},
        {"inner zero", REG_SZ, std::string("ab\0cd", 5), "ab"},
        {"empty, no bytes", REG_SZ, std::string(), ""},
        {"expandable text", REG_EXPAND_SZ, std::string("%TEMP%\\x", 9), "%TEMP%\\x"},
    };
    for (const Case& c : cases)
    {
        WriteRegData(key.Handle(), "", "v", c.type, c.data.data(), static_cast<DWORD>(c.data.size()));
        CRegStringValue value("v", "default", false, key.Handle());
        EXPECT_TRUE(value.IsRead()) << c.label;
        EXPECT_EQ(c.expected, value.Read()) << c.label;
    }
}

TEST(RegStringValue, UnusableRootFailsSilently)
{
    CRegStringValue value("Software\\X", "d", false, nullptr);
    EXPECT_EQ("d", value.Read());
    value.Assign("new");
    EXPECT_FALSE(value.IsRead());
    EXPECT_EQ("new", value.Value());
}

TEST(RegDwordValue, ReadsAssignsAndFallsBack)
{
    ScratchKey key;
    std::string full = key.Sub("Prefs\\DisableMRU");
    CRegDwordValue missing(full.c_str(), 0xFFFFFFFF);
    EXPECT_EQ(0xFFFFFFFFu, missing.Read());
    EXPECT_FALSE(missing.IsRead());
    missing.Assign(1);
    EXPECT_TRUE(missing.IsRead());

    HKEY prefs;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, key.Sub("Prefs").c_str(), 0, KEY_READ, &prefs));
    DWORD type = 0, number = 0, size = sizeof(number);
    EXPECT_EQ(ERROR_SUCCESS,
              RegQueryValueExA(prefs, "DisableMRU", nullptr, &type, reinterpret_cast<BYTE*>(&number), &size));
    RegCloseKey(prefs);
    EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type);
    EXPECT_EQ(4u, size);
    EXPECT_EQ(1u, number);

    CRegDwordValue present(full.c_str(), 0xFFFFFFFF);
    EXPECT_TRUE(present.IsRead());
    EXPECT_EQ(1u, present.Read());
    // Equal value, not forced: nothing written even after an outside change.
    DWORD outside = 7;
    WriteRegData(HKEY_CURRENT_USER, key.Sub("Prefs"), "DisableMRU", REG_DWORD, &outside, 4);
    present.Assign(1);
    EXPECT_EQ(7u, CRegDwordValue(full.c_str()).Read());
    CRegDwordValue forced(full.c_str(), 0, true);
    forced.Assign(7);
    forced.Assign(7);
    EXPECT_EQ(7u, CRegDwordValue(full.c_str()).Read());

    // More than four bytes cannot be read into a number.
    const char eight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    WriteRegData(HKEY_CURRENT_USER, key.Sub("Prefs"), "Wide", REG_BINARY, eight, 8);
    CRegDwordValue wide(key.Sub("Prefs\\Wide").c_str(), 42);
    EXPECT_EQ(42u, wide.Read());
    EXPECT_FALSE(wide.IsRead());
}
