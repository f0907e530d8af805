#include "registry/RegistryKey.h"

#include "tests/kit/RegText.h"
#include "tests/kit/ScratchKey.h"

#include <gtest/gtest.h>

#include <string>

namespace {

DWORD ValueCount(HKEY root, const std::string& path)
{
    HKEY key;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return 0xFFFFFFFF;
    DWORD values = 0;
    RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr, nullptr,
                     nullptr);
    RegCloseKey(key);
    return values;
}

}  // namespace

TEST(RegistryKey, OpenCloseAndDeleteValue)
{
    ScratchKey key;
    WriteRegText(HKEY_CURRENT_USER, key.Path(), "a", "1");
    CRegistryKey held(HKEY_CURRENT_USER);
    EXPECT_FALSE(held.Open(HKEY_CURRENT_USER, key.Sub("Missing").c_str()));
    EXPECT_EQ(HKEY_CURRENT_USER, held.Handle()) << "a failed open keeps the held key";
    ASSERT_TRUE(held.Open(HKEY_CURRENT_USER, key.Path().c_str()));
    EXPECT_NE(HKEY_CURRENT_USER, held.Handle());
    EXPECT_TRUE(held.DeleteValue("a"));
    EXPECT_FALSE(held.DeleteValue("a"));
    EXPECT_EQ(0u, ValueCount(HKEY_CURRENT_USER, key.Path()));
    held.Close();
    EXPECT_EQ(nullptr, held.Handle());
    held.Close();
}

TEST(RegistryKey, DeleteKeyRemovesLeavesOnly)
{
    ScratchKey key;
    WriteRegText(HKEY_CURRENT_USER, key.Sub("Parent\\Child"), "v", "x");
    WriteRegText(HKEY_CURRENT_USER, key.Sub("Leaf"), "v", "x");
    CRegistryKey registry;
    EXPECT_TRUE(registry.DeleteKey(HKEY_CURRENT_USER, key.Sub("Leaf").c_str()));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, key.Sub("Leaf")));
    EXPECT_FALSE(registry.DeleteKey(HKEY_CURRENT_USER, key.Sub("Parent").c_str()));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, key.Sub("Parent\\Child")));
    EXPECT_FALSE(registry.DeleteKey(HKEY_CURRENT_USER, key.Sub("Nothing").c_str()));
}

TEST(RegistryKey, DeleteAllValuesEmptiesTheHeldKey)
{
    ScratchKey key;
    const std::string path = key.Sub("Values");
    // Ten Hangul characters: the reported name length counts characters, not bytes.
    const char* names[] = {"first", "", "가나다라마바사아자차", "second value", "세번째"};
    for (const char* name : names)
        WriteRegText(HKEY_CURRENT_USER, path, name, std::string(300, 'd'));
    WriteRegText(HKEY_CURRENT_USER, path + "\\Sub", "kept", "x");
    ASSERT_EQ(5u, ValueCount(HKEY_CURRENT_USER, path));

    CRegistryKey held;
    ASSERT_TRUE(held.Open(HKEY_CURRENT_USER, path.c_str()));
    EXPECT_TRUE(held.DeleteAllValues());
    EXPECT_EQ(0u, ValueCount(HKEY_CURRENT_USER, path));
    EXPECT_EQ(1u, ValueCount(HKEY_CURRENT_USER, path + "\\Sub")) << "sub-keys are not touched";
    EXPECT_TRUE(held.DeleteAllValues()) << "a key without values";
}

TEST(RegistryKey, UndeletableValuesAreSkippedAndUnqueryableKeyFails)
{
    ScratchKey key;
    WriteRegText(HKEY_CURRENT_USER, key.Path(), "a", "1");
    WriteRegText(HKEY_CURRENT_USER, key.Path(), "b", "2");
    // A key held with read access only: every deletion is refused, and the walk still ends.
    HKEY readOnly;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, key.Path().c_str(), 0, KEY_READ, &readOnly));
    {
        CRegistryKey held(readOnly);
        EXPECT_TRUE(held.DeleteAllValues());
    }
    EXPECT_EQ(2u, ValueCount(HKEY_CURRENT_USER, key.Path()));

    CRegistryKey closed;
    closed.Close();
    EXPECT_FALSE(closed.DeleteAllValues());
}
