#include "store/DbConnection.h"
#include "store/DbException.h"

#include "tests/kit/ScratchDir.h"
#include "tests/kit/Files.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

void Patch(const std::string& path, size_t offset, const void* bytes, size_t count)
{
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(static_cast<std::streamoff>(offset));
    f.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(count));
}

int FirstStatementCode(const std::string& path)
{
    CDbConnection db;
    try
    {
        db.Open(path.c_str(), 0);
        db.ExecuteScalar("select count(*) from sqlite_master;");
    }
    catch (const CDbException& e)
    {
        return e.Code();
    }
    return 0;
}

void MakeDatabase(const std::string& path)
{
    CDbConnection db;
    db.Open(path.c_str(), 0);
    db.ExecuteStatement("create table prog (name text unique, level text);"
                        "insert into prog values ('A.EXE', 'D');");
}

}  // namespace

TEST(EngineFormat, NewFileHeader)
{
    ScratchDir dir;
    std::string path = dir.File("h.db");
    MakeDatabase(path);
    std::vector<unsigned char> bytes = WholeFileBytes(path);
    ASSERT_GE(bytes.size(), 1024u);
    EXPECT_EQ(0, std::memcmp(bytes.data(), "               \0", 16));  // fifteen blanks and a zero
    EXPECT_EQ(0x04, bytes[16]);                                        // page size 1024
    EXPECT_EQ(0x00, bytes[17]);
    EXPECT_EQ(1, bytes[18]);
    EXPECT_EQ(1, bytes[19]);
    EXPECT_EQ(0, bytes[20]);
    EXPECT_EQ(64, bytes[21]);
    EXPECT_EQ(32, bytes[22]);
    EXPECT_EQ(32, bytes[23]);
    const unsigned char formatOne[4] = {0, 0, 0, 1};  // schema format number
    EXPECT_EQ(0, std::memcmp(bytes.data() + 44, formatOne, 4));
    EXPECT_EQ(0u, bytes.size() % 1024);
}

TEST(EngineFormat, AutomaticIndexNamesSurviveReopen)
{
    ScratchDir dir;
    std::string path = dir.File("i.db");
    MakeDatabase(path);
    {
        CDbConnection db;
        db.Open(path.c_str(), 0);
        db.ExecuteStatement("create table two (id integer, code text, primary key (id, code), unique (code));");
    }
    CDbConnection db;
    db.Open(path.c_str(), 0);
    CDbQuery q = db.ExecuteQuery("select name, sql is null from sqlite_master where type = 'index' order by name;");
    std::vector<std::string> names;
    for (; !q.IsEof(); q.NextRow())
    {
        names.push_back(q.FieldText(0));
        EXPECT_EQ(1, q.FieldInt(1)) << "automatic indexes carry no SQL text";
    }
    q.Finalize();
    EXPECT_EQ((std::vector<std::string>{"Marquil_Index_prog_1", "Marquil_Index_two_1", "Marquil_Index_two_2"}), names);
    CDbQuery check = db.ExecuteQuery("pragma integrity_check;");
    EXPECT_STREQ("ok", check.FieldText(0));
    check.Finalize();
    // The index is used and enforced after the re-parse.
    EXPECT_THROW(db.ExecuteStatement("insert into prog values ('A.EXE', 'U');"), CDbException);
    EXPECT_EQ(1, db.ExecuteScalar("select count(*) from prog where name = 'A.EXE';"));
}

TEST(EngineFormat, VersionText)
{
    ScratchDir dir;
    CDbConnection db;
    db.Open(dir.File("v.db").c_str(), 0);
    CDbQuery q = db.ExecuteQuery("select sqlite_version();");
    EXPECT_STREQ("4.2.2", q.FieldText(0));
}

TEST(EngineFormat, ForeignHeadersAreRefusedAsNotADatabase)
{
    struct Case
    {
        const char* name;
        size_t offset;
        std::string bytes;
    } cases[] = {
        {"standard header", 0, std::string("SQLite format 3\0", 16)},
        {"read version 2", 18, std::string("\x02", 1)},
        {"write version 2", 19, std::string("\x02", 1)},
        {"fifteen blanks without the zero", 15, std::string(" ", 1)},
    };
    for (const Case& c : cases)
    {
        ScratchDir dir;
        std::string path = dir.File("f.db");
        MakeDatabase(path);
        std::vector<unsigned char> before = WholeFileBytes(path);
        Patch(path, c.offset, c.bytes.data(), c.bytes.size());
        EXPECT_EQ(26, FirstStatementCode(path)) << c.name;
        CDbConnection db;
        db.Open(path.c_str(), 0);
        try
        {
            db.ExecuteStatement("select 1 from prog;");
            ADD_FAILURE() << c.name;
        }
        catch (const CDbException& e)
        {
            EXPECT_STREQ("UNKNOWN_ERROR[26]: file is encrypted or is not a database", e.Message()) << c.name;
        }
        db.Close();
        EXPECT_EQ(before.size(), WholeFileBytes(path).size()) << "a refused file is left as it was: " << c.name;
    }
}

// The usable page size (page size less the reserved bytes of byte 20) must be at least
// 500 bytes. Page 1 of a file without tables holds no cells, so byte 20 alone decides.
TEST(EngineFormat, UsablePageSizeBelow500IsRefused)
{
    struct Case
    {
        unsigned char reserved;
        int code;
    } cases[] = {{0, 0}, {12, 0}, {13, 26}, {20, 26}, {32, 26}};
    for (const Case& c : cases)
    {
        ScratchDir dir;
        std::string path = dir.File("u.db");
        {
            CDbConnection db;
            db.Open(path.c_str(), 0);
            db.ExecuteStatement("pragma page_size = 512;");
            db.ExecuteStatement("pragma user_version = 3;");
        }
        std::vector<unsigned char> made = WholeFileBytes(path);
        ASSERT_EQ(512u, made.size());
        ASSERT_EQ(0x02, made[16]);
        ASSERT_EQ(0x00, made[17]);
        Patch(path, 20, &c.reserved, 1);
        EXPECT_EQ(c.code, FirstStatementCode(path)) << "usable size " << 512 - c.reserved;
        EXPECT_EQ(made.size(), WholeFileBytes(path).size()) << "a refused file is left as it was";
    }
}

// The engine never writes what it would refuse: 512-byte pages with more than 12 reserved
// bytes become 1024-byte pages.
TEST(EngineFormat, NewFilesKeepAUsablePageSizeOf500)
{
    const int reserves[] = {12, 13, 32};
    for (int reserve : reserves)
    {
        ScratchDir dir;
        std::string path = dir.File("r.db");
        {
            CDbConnection db;
            db.Open(path.c_str(), 0);
            int wanted = reserve;
            ASSERT_EQ(SQLITE_OK, sqlite3_file_control(db.Handle(), "main", SQLITE_FCNTL_RESERVE_BYTES, &wanted));
            db.ExecuteStatement("pragma page_size = 512;");
            db.ExecuteStatement("create table t (s text); insert into t values ('kept');");
        }
        std::vector<unsigned char> bytes = WholeFileBytes(path);
        ASSERT_GE(bytes.size(), 100u);
        int pageSize = (bytes[16] << 8) | bytes[17];
        EXPECT_EQ(reserve, bytes[20]) << reserve;
        EXPECT_GE(pageSize - bytes[20], 500) << "reserve " << reserve << ", page size " << pageSize;
        EXPECT_EQ(reserve <= 12 ? 512 : 1024, pageSize) << reserve;
        CDbConnection db;
        db.Open(path.c_str(), 0);
        EXPECT_EQ(1, db.ExecuteScalar("select count(*) from t where s = 'kept';")) << reserve;
    }
}

TEST(EngineFormat, MissingAndEmptyFilesAreNewDatabases)
{
    ScratchDir dir;
    std::string missing = dir.File("missing.db");
    {
        CDbConnection db;
        db.Open(missing.c_str(), 0);
        int code = 0;
        try
        {
            db.ExecuteQuery("select * from config;");
        }
        catch (const CDbException& e)
        {
            code = e.Code();
            EXPECT_STREQ("SQLITE_ERROR[1]: ", e.Message());  // prepare failures carry no detail
        }
        EXPECT_EQ(1, code);
    }
    EXPECT_TRUE(FileExists(missing));
    std::string empty = dir.File("empty.db");
    std::ofstream(empty).close();
    EXPECT_EQ(0, FirstStatementCode(empty));
}

TEST(EngineFormat, DeleteOnCloseRemovesTheFile)
{
    ScratchDir dir;
    std::string path = dir.File("doc.db");
    MakeDatabase(path);
    {
        CDbConnection db;
        db.Open(path.c_str(), 1);
        EXPECT_EQ(1, db.ExecuteScalar("select count(*) from prog;"));
        EXPECT_TRUE(FileExists(path));
    }
    EXPECT_FALSE(FileExists(path));

    std::string kept = dir.File("kept.db");
    MakeDatabase(kept);
    {
        CDbConnection db;
        db.Open(kept.c_str(), 0);
        db.ExecuteScalar("select count(*) from prog;");
    }
    EXPECT_TRUE(FileExists(kept));
}
