#include "tests/kit/RegText.h"
#include "tests/kit/ScratchKey.h"

#include "registry/RegEnumerator.h"
#include "registry/RegKeyHolder.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Ten Hangul characters: twenty bytes in CP949 against a reported length of ten.
const char HangulName[] = "가나다라마바사아자차";

std::vector<std::string> SubKeyNames(HKEY key, DWORD nameBytes)
{
    std::vector<std::string> names;
    CRegEnumerator children(key, nameBytes);
    for (DWORD index = 0; index < 100; ++index)
    {
        CRegEnumerator::Step step = children.SubKey(index);
        if (step == CRegEnumerator::End)
            break;
        EXPECT_EQ(CRegEnumerator::Item, step) << index;
        names.emplace_back(children.Name(), children.NameLength());
    }
    return names;
}

bool HandleIsOpen(HKEY key)
{
    DWORD subKeys = 0;
    return RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr) == ERROR_SUCCESS;
}

}  // namespace

TEST(RegKeyHolder, ClosesOnScopeEndAndMovesOwnership)
{
    ScratchKey key;
    HKEY raw = nullptr;
    {
        CRegKeyHolder first;
        EXPECT_FALSE(first);
        ASSERT_EQ(ERROR_SUCCESS, first.Open(HKEY_CURRENT_USER, key.Path().c_str(), KEY_READ));
        raw = first.Get();
        ASSERT_TRUE(HandleIsOpen(raw));

        CRegKeyHolder second(std::move(first));
        EXPECT_FALSE(first) << "the moved-from holder owns nothing";
        EXPECT_EQ(raw, second.Get());

        CRegKeyHolder third;
        third = std::move(second);
        EXPECT_EQ(raw, third.Get());
        EXPECT_TRUE(HandleIsOpen(raw)) << "a move does not close";
    }
    EXPECT_FALSE(HandleIsOpen(raw)) << "the last owner closed it";

    CRegKeyHolder failed;
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, failed.Open(HKEY_CURRENT_USER, key.Sub("Missing").c_str(), KEY_READ));
    EXPECT_FALSE(failed);

    CRegKeyHolder released;
    ASSERT_EQ(ERROR_SUCCESS, released.Open(HKEY_CURRENT_USER, key.Path().c_str(), KEY_READ));
    HKEY kept = released.Release();
    released.Close();
    EXPECT_TRUE(HandleIsOpen(kept)) << "a released key is the caller's";
    RegCloseKey(kept);
}

TEST(RegEnumerator, SubKeysWithCp949NamesInAnyBufferSize)
{
    ScratchKey key;
    const std::vector<std::string> made = {"Plain", HangulName, std::string(HangulName) + "\\끝"};
    for (const std::string& name : made)
        WriteRegText(HKEY_CURRENT_USER, key.Sub("Tree\\" + name), "v", "x");
    CRegKeyHolder tree;
    ASSERT_EQ(ERROR_SUCCESS, tree.Open(HKEY_CURRENT_USER, key.Sub("Tree").c_str(), KEY_READ));

    // Sized from the character count, and far too small: both give every name whole.
    for (DWORD nameBytes : {CRegEnumerator::NameBytesFor(10), DWORD(3)})
    {
        std::vector<std::string> names = SubKeyNames(tree.Get(), nameBytes);
        ASSERT_EQ(2u, names.size()) << nameBytes;
        EXPECT_EQ("Plain", names[0]);
        EXPECT_EQ(HangulName, names[1]);
        EXPECT_EQ(20u, names[1].size()) << "two bytes a character";
    }
}

TEST(RegEnumerator, ValuesWithEmbeddedZerosAndTypes)
{
    ScratchKey key;
    const std::string path = key.Sub("Values");
    const unsigned char bytes[] = {1, 0, 2, 0, 0, 3};
    const char multi[] = "one\0two\0";
    const DWORD number = 0x12345678;
    WriteRegData(HKEY_CURRENT_USER, path, HangulName, REG_BINARY, bytes, sizeof(bytes));
    WriteRegData(HKEY_CURRENT_USER, path, "multi", REG_MULTI_SZ, multi, sizeof(multi));
    WriteRegData(HKEY_CURRENT_USER, path, "number", REG_DWORD, &number, sizeof(number));
    WriteRegText(HKEY_CURRENT_USER, path, "", std::string(3000, 't'));

    // By name: the order of enumeration is the registry's.
    typedef std::map<std::string, std::pair<DWORD, std::string>> Values;
    const Values expected = {
        {HangulName, {REG_BINARY, std::string(reinterpret_cast<const char*>(bytes), sizeof(bytes))}},
        {"multi", {REG_MULTI_SZ, std::string(multi, sizeof(multi))}},
        {"number", {REG_DWORD, std::string(reinterpret_cast<const char*>(&number), sizeof(number))}},
        {"", {REG_SZ, std::string(3000, 't') + std::string(1, '\0')}},
    };
    CRegKeyHolder held;
    ASSERT_EQ(ERROR_SUCCESS, held.Open(HKEY_CURRENT_USER, path.c_str(), KEY_READ));

    // Small buffers grow on "more data"; the largest value needs several growths.
    CRegEnumerator values(held.Get(), 2, 16);
    Values seen;
    for (DWORD index = 0; values.Value(index) == CRegEnumerator::Item; ++index)
        seen[std::string(values.Name(), values.NameLength())] = {
            values.Type(), std::string(reinterpret_cast<const char*>(values.Data()), values.DataLength())};
    EXPECT_EQ(ERROR_NO_MORE_ITEMS, values.LastResult());
    EXPECT_EQ(expected, seen);

    // Without growth a value larger than the buffer is passed over, not cut, and the walk goes on.
    CRegEnumerator fixed(held.Get(), 64, 64);
    fixed.SetGrowth(0);
    Values fitting;
    int tooLong = 0;
    for (DWORD index = 0; index < 10; ++index)
    {
        CRegEnumerator::Step step = fixed.Value(index);
        if (step == CRegEnumerator::End)
            break;
        if (step == CRegEnumerator::TooLong)
            ++tooLong;
        else
            fitting[std::string(fixed.Name(), fixed.NameLength())] = {
                fixed.Type(), std::string(reinterpret_cast<const char*>(fixed.Data()), fixed.DataLength())};
    }
    EXPECT_EQ(1, tooLong);
    Values small = expected;
    small.erase("");
    EXPECT_EQ(small, fitting);
}

TEST(RegEnumerator, KeyAnsweringErrorsEndsTheWalk)
{
    // Wine's Perflib\009 answers every index with an error other than "no more items";
    // a walk that waited for that answer would never end.
    CRegKeyHolder perflib;
    ASSERT_EQ(ERROR_SUCCESS, perflib.Open(HKEY_LOCAL_MACHINE,
                                          "Software\\Microsoft\\Windows NT\\CurrentVersion\\Perflib\\009", KEY_READ));
    const DWORD Bound = 100000;
    CRegEnumerator walk(perflib.Get(), CRegEnumerator::NameBytesFor(255), 64);
    DWORD index = 0;
    while (index < Bound && walk.Value(index) != CRegEnumerator::End)
        ++index;
    EXPECT_LT(index, Bound) << "values";
    EXPECT_NE(ERROR_SUCCESS, walk.LastResult());
    index = 0;
    while (index < Bound && walk.SubKey(index) != CRegEnumerator::End)
        ++index;
    EXPECT_LT(index, Bound) << "sub-keys";
}
