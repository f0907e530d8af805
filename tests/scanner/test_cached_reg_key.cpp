// The cached registry key and its values on the real registry, below the tests' own key.
#include "scanner/CachedRegKey.h"
#include "scanner/CachedRegValue.h"

#include "tests/scanner/ScannerTestKit.h"

#include <string>

using namespace scannertest;

namespace {

class CachedKey : public testing::Test
{
protected:
    ScratchKey key{HKEY_CURRENT_USER, TestKey};
};

TEST_F(CachedKey, RefreshStoresTheFourTypesAndNothingElse)
{
    SetText("Values", "Text", "hello");
    SetNumber("Values", "Number", 256);
    const char binary[] = {'a', 'b', 'c', 0, 'd', 'e', 'f'};
    SetValue("Values", "Binary", REG_BINARY, binary, sizeof(binary));
    const char list[] = "first\0second\0";
    SetValue("Values", "List", REG_MULTI_SZ, list, sizeof(list));
    SetText("Values", "Expand", "%SystemRoot%\\x.exe", REG_EXPAND_SZ);
    SetText("Values", "Huge", std::string(3000, 'h'));
    SetText("Values", "", "default data");
    // Ten Hangul characters: more bytes than the reported name length.
    const std::string hangul = "가나다라마바사아자차";
    SetText("Values", hangul, "korean");

    CCachedRegKey key;
    ASSERT_TRUE(key.Open(Sub("Values"), HKEY_CURRENT_USER, KEY_READ, false));
    struct Case
    {
        std::string name;
        bool exists;
        DWORD type;
        std::string text;
        std::string defaultText;
    } cases[] = {
        {"Text", true, REG_SZ, "hello", "hello"},
        {"Number", true, REG_DWORD, "256", "256"},
        {"Binary", true, REG_BINARY, "abc", "abc"},
        {"List", true, REG_MULTI_SZ, "first", ""},
        {"Expand", false, REG_NONE, "", ""},
        {"Huge", false, REG_NONE, "", ""},
        {"", true, REG_SZ, "default data", "default data"},
        {hangul, true, REG_SZ, "korean", "korean"},
        {"Missing", false, REG_NONE, "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CCachedRegValue& value = key.Value(c.name);
        EXPECT_EQ(c.exists, value.Exists());
        EXPECT_EQ(c.type, value.Type());
        EXPECT_EQ(c.text, value.Text());
        EXPECT_EQ(c.defaultText, value.DefaultText());
    }
}

TEST_F(CachedKey, ValueLookupIsCaseBlindAndAppendsOnce)
{
    SetText("Values", "Run", "x");
    CCachedRegKey key;
    ASSERT_TRUE(key.Open(Sub("Values"), HKEY_CURRENT_USER, KEY_READ, false));
    size_t count = key.ValueCount();
    EXPECT_EQ(&key.Value("Run"), &key.Value("RUN"));
    EXPECT_EQ(count, key.ValueCount());
    CCachedRegValue& fresh = key.Value("Other");
    EXPECT_FALSE(fresh.Exists());
    EXPECT_EQ(count + 1, key.ValueCount());
    EXPECT_EQ(&fresh, &key.Value("other"));
    EXPECT_EQ(count + 1, key.ValueCount());
}

TEST_F(CachedKey, OpenKeepsTheCacheOnlyForTheSamePath)
{
    SetText("A", "One", "1");
    SetText("B", "Two", "2");
    CCachedRegKey key;
    ASSERT_TRUE(key.Open(Sub("A"), HKEY_CURRENT_USER, KEY_READ, false));
    CCachedRegValue* one = &key.Value("One");
    // The same path in other letter case keeps the entries.
    ASSERT_TRUE(key.Open(Sub("a"), HKEY_CURRENT_USER, KEY_READ, false));
    EXPECT_EQ(one, &key.Value("One"));
    ASSERT_TRUE(key.Open(Sub("B"), HKEY_CURRENT_USER, KEY_READ, false));
    EXPECT_FALSE(key.Value("One").Exists());
    EXPECT_TRUE(key.Value("Two").Exists());
    EXPECT_FALSE(key.Open(Sub("NoSuchKey"), HKEY_CURRENT_USER, KEY_READ, false));
}

TEST_F(CachedKey, DeleteRemovesTheValueOnce)
{
    SetText("Values", "Run", "x");
    CCachedRegKey key;
    ASSERT_TRUE(key.Open(Sub("Values"), HKEY_CURRENT_USER, KEY_READ, false));
    CCachedRegValue& run = key.Value("Run");
    EXPECT_TRUE(run.Delete());
    EXPECT_FALSE(run.Exists());
    EXPECT_FALSE(ValueExists("Values", "Run"));
    EXPECT_FALSE(run.Delete());
    EXPECT_TRUE(KeyExists("Values"));
}

TEST_F(CachedKey, DeleteKeyRemovesTheWholeTree)
{
    SetText("Tree\\B\\C", "v", "1");
    SetText("Tree\\D", "v", "2");
    SetText("Tree", "v", "3");
    SetText("TreeSibling", "v", "4");
    CCachedRegKey key;
    ASSERT_TRUE(key.Open(Sub("Tree"), HKEY_CURRENT_USER, KEY_READ, false));
    EXPECT_TRUE(key.DeleteKey());
    EXPECT_FALSE(KeyExists("Tree"));
    EXPECT_TRUE(KeyExists("TreeSibling"));
    EXPECT_FALSE(key.DeleteKey()) << "nothing left to remove";
}

}  // namespace
