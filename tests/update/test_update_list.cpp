#include "update/DeliveredSignatures.h"
#include "update/InstalledVersions.h"
#include "update/UpdateList.h"

#include "tests/kit/RegText.h"
#include "tests/kit/ScratchKey.h"
#include "tests/update/UpdateSandbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using UpdateList = UpdateSandbox;

}  // namespace

TEST_F(UpdateList, FiveHighestRowsFirst)
{
    std::vector<std::string> rows;
    for (int n : {3, 1, 7, 2, 6, 5, 4})
        rows.push_back(std::to_string(n) + ", '" + std::to_string(n * 10) + "', '" + std::to_string(n) +
                       " KB', 'ok', '2026-12-0" + std::to_string(n) + "'");
    MakeShippedConf(rows);
    std::vector<UpdateRecord> records;
    ASSERT_TRUE(ReadRecentUpdates(records));
    ASSERT_EQ(5u, records.size());
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(7 - static_cast<int>(i), records[i].number);
    std::array<std::string, 4> top = UpdateListColumns(records[0]);
    EXPECT_EQ("2026-12-07", top[0]);
    EXPECT_EQ("70", top[1]);
    EXPECT_EQ(" 7 KB", top[2]);
    EXPECT_EQ("ok", top[3]);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(UpdateList, EmptyMissingAndBrokenDatabases)
{
    std::vector<UpdateRecord> records(2);
    MakeShippedConf();
    EXPECT_TRUE(ReadRecentUpdates(records));
    EXPECT_TRUE(records.empty());

    MakeConf({"CREATE TABLE config (conf_no integer, conf_value text);"});
    EXPECT_FALSE(ReadRecentUpdates(records)) << "no sysupdate table";
    EXPECT_TRUE(records.empty());
    EXPECT_TRUE(boxes.empty());

    DeleteFileA(ConfPath().c_str());
    EXPECT_FALSE(ReadRecentUpdates(records));
    EXPECT_EQ(1u, boxes.size());
}

TEST_F(UpdateList, DeliveredSignaturesTakeTheCurrentPlace)
{
    std::string delivered = dir.File("db\\vellmar.xdb");
    std::string current = dir.File("db\\vellmar01.xdb");
    EXPECT_FALSE(PlaceDeliveredSignatures());

    WriteWholeFile(delivered, "new");
    EXPECT_TRUE(PlaceDeliveredSignatures());
    EXPECT_FALSE(FileExists(delivered));
    EXPECT_EQ(std::vector<unsigned char>({'n', 'e', 'w'}), WholeFileBytes(current));

    WriteWholeFile(delivered, "newer");
    EXPECT_TRUE(PlaceDeliveredSignatures());
    EXPECT_TRUE(FileExists(delivered)) << "an existing current file is not replaced";
    EXPECT_EQ(std::vector<unsigned char>({'n', 'e', 'w'}), WholeFileBytes(current));
}

TEST(InstalledVersions, ProgramAndEngineTexts)
{
    ScratchKey key;
    key.Redirect(HKEY_CURRENT_USER, "HKCU");
    std::string program, engine;
    ReadInstalledVersions(program, engine);
    EXPECT_EQ("", program);
    EXPECT_EQ("", engine);

    WriteRegText(HKEY_CURRENT_USER, "Software\\ZELKO", "PROG_VER", "1.2.3.45");
    WriteRegText(HKEY_CURRENT_USER, "Software\\ZELKO", "ENGINE_VER", "ENGINE 2026.");
    ReadInstalledVersions(program, engine);
    EXPECT_EQ("1.2.3", program);
    EXPECT_EQ("", engine);

    WriteRegText(HKEY_CURRENT_USER, "Software\\ZELKO", "ENGINE_VER", "ENGINE 2026.12.15");
    ReadInstalledVersions(program, engine);
    EXPECT_EQ("12.15", engine);
}
