#include "tests/update/UpdateSandbox.h"

#include "platform/ProgramDir.h"
#include "store/DbConnection.h"
#include "store/FileBytes.h"
#include "store/SealedContainer.h"

namespace {

const char TestKeyText[] = "dGVzdCBrZXkgb2YgdGhlIHN1aXRl";

}  // namespace

void UpdateSandbox::SetUp()
{
    ASSERT_TRUE(SetProgramDir(dir.Path().c_str()));
    CreateDirectoryA(dir.File("db").c_str(), nullptr);
    CreateDirectoryA(dir.File("temp").c_str(), nullptr);
    WriteBytes(dir.File("KWZMain.ini"), std::string("[Install]\r\nSealKeyText=") + TestKeyText + "\r\n");
}

void UpdateSandbox::MakeConf(const std::vector<std::string>& statements)
{
    std::string plain = dir.File("conf-source.db");
    DeleteFileA(plain.c_str());
    {
        CDbConnection db;
        db.Open(plain.c_str(), 0);
        for (const std::string& sql : statements)
            db.ExecuteStatement(sql.c_str());
    }
    ASSERT_TRUE(Seal(plain.c_str(), ConfPath().c_str()));
    DeleteFileA(plain.c_str());
}

void UpdateSandbox::MakeShippedConf(const std::vector<std::string>& updateRows)
{
    std::vector<std::string> sql = {
        "CREATE TABLE config (conf_no integer, conf_value text);",
        "CREATE TABLE sysupdate (up_no integer, up_count text, up_size text, up_state text, up_date text);",
        "CREATE TABLE healed_history (id number(10) not null, result number(10) not null, date_time varchar(20) "
        "not null);",
        "INSERT INTO config VALUES(15, 'about:blank');",
        "INSERT INTO config VALUES(100, '1');",
    };
    for (int n = 1; n <= 8; ++n)
        sql.push_back("INSERT INTO config VALUES(" + std::to_string(n) + ", '0');");
    for (const std::string& row : updateRows)
        sql.push_back("INSERT INTO sysupdate VALUES(" + row + ");");
    MakeConf(sql);
}

std::vector<std::string> UpdateSandbox::Query(const std::string& sql)
{
    std::vector<std::string> rows;
    std::string plain = dir.File("conf-check.db");
    DeleteFileA(plain.c_str());
    EXPECT_TRUE(Unseal(ConfPath().c_str(), plain.c_str()));
    {
        CDbConnection db;
        db.Open(plain.c_str(), 0);
        for (CDbQuery q = db.ExecuteQuery(sql.c_str()); !q.IsEof(); q.NextRow())
        {
            std::string row;
            for (int i = 0; i < q.FieldCount(); ++i)
                row += (i ? "|" : "") + std::string(q.FieldString(i, "NULL"));
            rows.push_back(row);
        }
    }
    DeleteFileA(plain.c_str());
    return rows;
}

std::vector<unsigned char> UpdateSandbox::Bytes(const std::string& path) const
{
    std::vector<unsigned char> bytes;
    ReadFileBytes(path.c_str(), bytes);
    return bytes;
}

void UpdateSandbox::WriteBytes(const std::string& path, const std::string& bytes) const
{
    ASSERT_TRUE(ReplaceFileBytes(path.c_str(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
}

bool UpdateSandbox::Exists(const std::string& path) const
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}
