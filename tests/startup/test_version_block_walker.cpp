#include "startup/VersionBlockWalker.h"

#include "tests/startup/VersionBlockBuilder.h"
#include "tests/kit/Files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Node = CVersionBlockBuilder::Node;

std::string Walk(const std::vector<unsigned char>& block)
{
    return FirstStringTableKey(block.data(), block.size(), AsciiWideKey);
}

std::vector<unsigned char> ReadFixture(const char* name)
{
    return WholeFileBytes(std::string(KWZ_TEST_DATA) + "/startup/" + name);
}

TEST(VersionBlockWalker, FindsTheFirstTableInBothLayouts)
{
    for (bool wide : {true, false})
    {
        CVersionBlockBuilder builder(wide);
        // Table after VarFileInfo and an unknown child; its key comes back upper-cased.
        Node root = CVersionBlockBuilder::Root({CVersionBlockBuilder::Vars(), Node{"Other", {1, 2, 3}, {}},
                                                CVersionBlockBuilder::Strings("041204b0"),
                                                CVersionBlockBuilder::Strings("040904E4")});
        std::vector<unsigned char> block = builder.Build(root);
        EXPECT_EQ(block[6] == 'V', wide);
        EXPECT_EQ(Walk(block), "041204B0") << (wide ? "32-bit" : "16-bit");

        // Spare bytes after the block, as the platform's buffers have, change nothing.
        block.resize(block.size() * 2 + 1, 0);
        EXPECT_EQ(Walk(block), "041204B0");

        EXPECT_EQ(Walk(builder.Build(CVersionBlockBuilder::Root({CVersionBlockBuilder::Vars()}))), "");
        EXPECT_EQ(Walk(builder.Build(CVersionBlockBuilder::Root({}))), "");
    }
}

TEST(VersionBlockWalker, HandMadeSixteenBitBlock)
{
    std::vector<unsigned char> block = ReadFixture("version16.bin");
    ASSERT_FALSE(block.empty());
    ASSERT_NE(block[6], 'V');
    EXPECT_EQ(Walk(block), "041204B0");
    // Every truncation of it is refused without reading past the end.
    for (size_t size = 0; size < block.size(); ++size)
    {
        std::vector<unsigned char> part(block.begin(), block.begin() + size);
        std::string key = FirstStringTableKey(part.empty() ? nullptr : part.data(), part.size(), AsciiWideKey);
        EXPECT_TRUE(key.empty() || key == "041204B0") << size;
    }
}

TEST(VersionBlockWalker, RefusesBadRootsAndOversizedNodes)
{
    CVersionBlockBuilder builder(true);
    std::vector<unsigned char> good =
        builder.Build(CVersionBlockBuilder::Root({CVersionBlockBuilder::Strings("041204B0")}));
    ASSERT_EQ(Walk(good), "041204B0");

    std::vector<unsigned char> renamed = builder.Build(
        Node{"VS_VERSION_INFX", std::vector<unsigned char>(52), {CVersionBlockBuilder::Strings("041204B0")}});
    EXPECT_EQ(Walk(renamed), "");

    auto setWord = [](std::vector<unsigned char> block, size_t at, unsigned value) {
        block[at] = static_cast<unsigned char>(value & 0xFF);
        block[at + 1] = static_cast<unsigned char>(value >> 8);
        return block;
    };
    EXPECT_EQ(Walk(setWord(good, 0, 50001)), "");  // root too long
    EXPECT_NE(Walk(setWord(good, 0, 50000)), "");  // the limit itself passes (bounded by the bytes given)
    // The first child starts after the root header (6), key (32), padding and the 52-byte value.
    const size_t child = 92;
    ASSERT_EQ(good[child + 6], 'S');
    EXPECT_EQ(Walk(setWord(good, child, 40001)), "");
    EXPECT_EQ(Walk(setWord(good, child, 40000)), "041204B0");
    // The table sits after the child's header and its key "StringFileInfo" (6 + 30).
    const size_t table = child + 36;
    ASSERT_EQ(good[table + 6], '0');
    EXPECT_EQ(Walk(setWord(good, table, 30001)), "");
    EXPECT_EQ(Walk(setWord(good, table, 30000)), "041204B0");
}

TEST(VersionBlockWalker, VarFileInfoLimits)
{
    CVersionBlockBuilder builder(true);
    Node vars = CVersionBlockBuilder::Vars();
    std::vector<unsigned char> big(10000, 0);
    vars.children.push_back(Node{"Translation", big, {}});  // longer than 10000 with its header
    EXPECT_EQ(Walk(builder.Build(CVersionBlockBuilder::Root({vars, CVersionBlockBuilder::Strings("041204B0")}))), "");

    // More than 100 children before the table: the walk gives up.
    std::vector<Node> many(100, Node{"Other", {}, {}});
    many.push_back(CVersionBlockBuilder::Strings("041204B0"));
    EXPECT_EQ(Walk(builder.Build(CVersionBlockBuilder::Root(many))), "");
    many.erase(many.begin());
    EXPECT_EQ(Walk(builder.Build(CVersionBlockBuilder::Root(many))), "041204B0");
}

TEST(VersionBlockWalker, KeysThatCannotBeConverted)
{
    CVersionBlockBuilder builder(true);
    std::vector<unsigned char> block =
        builder.Build(CVersionBlockBuilder::Root({CVersionBlockBuilder::Strings("041204B0")}));
    auto refuse = [](const std::u16string&, std::string&) { return false; };
    // The root key itself becomes "Error", which is not VS_VERSION_INFO.
    EXPECT_EQ(FirstStringTableKey(block.data(), block.size(), refuse), "");
    std::string out;
    EXPECT_FALSE(AsciiWideKey(u"\uD55C", out));
    EXPECT_TRUE(AsciiWideKey(u"040904b0", out));
    EXPECT_EQ(out, "040904b0");
}

TEST(VersionBlockWalker, LengthFieldsBeyondTheBytesGiven)
{
    CVersionBlockBuilder builder(false);
    std::vector<unsigned char> block =
        builder.Build(CVersionBlockBuilder::Root({CVersionBlockBuilder::Strings("041204B0")}));
    // A root that claims more than there is, cut inside the table key.
    block[0] = 0x40;
    block[1] = 0x9C;  // 40000
    for (size_t size = 0; size <= block.size(); ++size)
    {
        std::vector<unsigned char> part(block.begin(), block.begin() + size);
        std::string key = FirstStringTableKey(part.data(), part.size(), AsciiWideKey);
        EXPECT_TRUE(key.empty() || key == "041204B0");
    }
}

}  // namespace
