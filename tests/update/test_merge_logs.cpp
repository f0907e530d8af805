#include "update/MergeUpdateLogs.h"

#include "tests/update/UpdateSandbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::string>;

class MergeLogs : public UpdateSandbox
{
protected:
    std::string DbLog() const { return dir.File("db\\DBLog.bin"); }
    std::string ProgLog() const { return dir.File("ProgLog.bin"); }
    Rows Updates() { return Query("SELECT * FROM sysupdate ORDER BY up_no;"); }
};

const char FourLines[] = "120\r\n48 KB\r\nok\r\n2026-12-01 09:15:00\r\n";

}  // namespace

TEST_F(MergeLogs, RowsAreNumberedAfterTheHighest)
{
    struct Case
    {
        const char* label;
        std::vector<std::string> existing;
        const char* dbLog;  // null: no file
        const char* progLog;
        Rows added;  // rows beyond the existing ones
    } cases[] = {
        {"signatures into an empty history", {}, "1\r\n2\r\n3\r\n4\r\n", nullptr, {"1|1|2|3|4"}},
        {"both after 7",
         {"3, 'a', 'b', 'c', 'd'", "7, 'a', 'b', 'c', 'd'"},
         "d1\r\nd2\r\nd3\r\nd4\r\n",
         "p1\np2\np3\np4\n",
         {"8|d1|d2|d3|d4", "9|p1|p2|p3|p4"}},
        {"program alone still takes N + 2",
         {"7, 'a', 'b', 'c', 'd'"},
         nullptr,
         "p1\r\np2\r\np3\r\np4",
         {"9|p1|p2|p3|p4"}},
        {"a null number counts as 0", {"NULL, 'a', 'b', 'c', 'd'"}, "1\n2\n3\n4\n", nullptr, {"1|1|2|3|4"}},
        {"quotes stored unchanged",
         {},
         "it's\r\n'\r\n''\r\n\xBE\xF7\xB5\xA5\xC0\xCC\xC6\xAE 'ok'\r\n",
         nullptr,
         {"1|it's|'|''|\xBE\xF7\xB5\xA5\xC0\xCC\xC6\xAE 'ok'"}},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> rows(c.existing);
        MakeShippedConf(rows);
        if (c.dbLog)
            WriteWholeFile(DbLog(), c.dbLog);
        if (c.progLog)
            WriteWholeFile(ProgLog(), c.progLog);
        MergeUpdateLogs();
        Rows all = Updates();
        ASSERT_EQ(c.existing.size() + c.added.size(), all.size()) << c.label;
        EXPECT_EQ(c.added, Rows(all.end() - c.added.size(), all.end())) << c.label;
        EXPECT_FALSE(FileExists(DbLog())) << c.label;
        EXPECT_FALSE(FileExists(ProgLog())) << c.label;
        EXPECT_FALSE(FileExists(dir.File("db\\conf.new"))) << c.label;
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MergeLogs, LogOfOtherLengthIsConsumedWithoutARow)
{
    MakeShippedConf({"2, 'a', 'b', 'c', 'd'"});
    std::vector<unsigned char> before = WholeFileBytes(ConfPath());
    WriteWholeFile(DbLog(), "1\r\n2\r\n3\r\n4\r\n5\r\n");
    WriteWholeFile(ProgLog(), "1\r\n2\r\n3\r\n");
    MergeUpdateLogs();
    EXPECT_FALSE(FileExists(DbLog()));
    EXPECT_FALSE(FileExists(ProgLog()));
    EXPECT_EQ(Rows({"2|a|b|c|d"}), Updates());
    EXPECT_NE(before, WholeFileBytes(ConfPath())) << "conf.xdb is resealed";

    // Four lines, but far larger than any log the updater writes.
    WriteWholeFile(ProgLog(), "1\r\n2\r\n3\r\n" + std::string(70 * 1024, 'x') + "\r\n");
    MergeUpdateLogs();
    EXPECT_FALSE(FileExists(ProgLog()));
    EXPECT_EQ(Rows({"2|a|b|c|d"}), Updates());
}

TEST_F(MergeLogs, NoLogsLeaveEverythingAlone)
{
    MakeShippedConf();
    std::vector<unsigned char> before = WholeFileBytes(ConfPath());
    MergeUpdateLogs();
    WriteWholeFile(DbLog(), "");  // an empty log is consumed and nothing else happens
    MergeUpdateLogs();
    EXPECT_FALSE(FileExists(DbLog()));
    EXPECT_EQ(before, WholeFileBytes(ConfPath()));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MergeLogs, ShippedFixtureLogIsMerged)
{
    MakeShippedConf();
    ASSERT_TRUE(
        CopyFileA("Z:" KWZ_TEST_DATA "/../update/corpus/fuzz_update_log/four-lines.bin", DbLog().c_str(), FALSE));
    MergeUpdateLogs();
    EXPECT_EQ(Rows({"1|120|48 KB|\xBE\xF7\xB5\xA5\xC0\xCC\xC6\xAE \xBF\xCF\xB7\xE1|2026-12-01 09:15:00"}), Updates());
}

TEST_F(MergeLogs, MissingDatabaseKeepsTheLogsAndCreatesNothing)
{
    WriteWholeFile(DbLog(), FourLines);
    WriteWholeFile(ProgLog(), FourLines);
    MergeUpdateLogs();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(MissingDatabaseText, boxes[0].text);
    EXPECT_FALSE(FileExists(ConfPath()));
    EXPECT_TRUE(FileExists(DbLog()));
    EXPECT_TRUE(FileExists(ProgLog()));

    // Once the database is back, the next start merges them.
    MakeShippedConf();
    MergeUpdateLogs();
    EXPECT_EQ(2u, Updates().size());
    EXPECT_FALSE(FileExists(DbLog()));
}

TEST_F(MergeLogs, DamagedDatabaseIsKeptNotEmptied)
{
    std::string damaged(2048, '\0');
    for (size_t i = 0; i < damaged.size(); ++i)
        damaged[i] = static_cast<char>(i * 7);
    WriteWholeFile(ConfPath(), damaged);
    WriteWholeFile(DbLog(), FourLines);
    MergeUpdateLogs();
    EXPECT_EQ(std::vector<unsigned char>(damaged.begin(), damaged.end()), WholeFileBytes(ConfPath()));
    EXPECT_TRUE(FileExists(DbLog())) << "the log waits for a readable database";
    EXPECT_FALSE(FileExists(dir.File("db\\conf.new")));
}

TEST_F(MergeLogs, FailedInsertKeepsTheLog)
{
    // A database without the history table: the insert fails, the log stays.
    MakeConf({"CREATE TABLE config (conf_no integer, conf_value text);", "INSERT INTO config VALUES(1, '1');"});
    WriteWholeFile(DbLog(), FourLines);
    MergeUpdateLogs();
    EXPECT_TRUE(FileExists(DbLog()));
    EXPECT_EQ(Rows({"1|1"}), Query("SELECT * FROM config;")) << "the database keeps its content";
}
