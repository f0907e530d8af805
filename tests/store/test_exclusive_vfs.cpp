#include "store/DbConnection.h"
#include "store/DbException.h"

#include "tests/kit/ScratchDir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

void MakeDatabase(const std::string& path)
{
    CDbConnection db;
    db.Open(path.c_str(), 0);
    db.ExecuteStatement("create table t (a integer);insert into t values (1);");
}

HANDLE OpenShared(const std::string& path, DWORD access)
{
    return CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

TEST(ExclusiveFile, SecondOpenFailsWhileConnectionHoldsFile)
{
    ScratchDir dir;
    std::string path = dir.File("x.db");
    MakeDatabase(path);
    CDbConnection first;
    first.Open(path.c_str(), 0);
    EXPECT_EQ(1, first.ExecuteScalar("select count(*) from t;"));

    CDbConnection second;
    try
    {
        second.Open(path.c_str(), 0);
        second.ExecuteScalar("select count(*) from t;");
        ADD_FAILURE() << "second connection opened a file held without sharing";
    }
    catch (const CDbException& e)
    {
        EXPECT_EQ(14, e.Code()) << e.Message();  // SQLITE_CANTOPEN
    }
    HANDLE other = OpenShared(path, GENERIC_READ);
    EXPECT_EQ(INVALID_HANDLE_VALUE, other);
    EXPECT_EQ(static_cast<DWORD>(ERROR_SHARING_VIOLATION), GetLastError());
    if (other != INVALID_HANDLE_VALUE)
        CloseHandle(other);

    first.Close();
    second.Open(path.c_str(), 0);
    EXPECT_EQ(1, second.ExecuteScalar("select count(*) from t;"));
}

TEST(ExclusiveFile, KoreanPathsWork)
{
    ScratchDir dir;
    std::string path = dir.File("") + "임시 파일.db";  // CP949 bytes, through the ANSI functions
    MakeDatabase(path);
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(path.c_str()));
    CDbConnection db;
    db.Open(path.c_str(), 1);
    EXPECT_EQ(1, db.ExecuteScalar("select count(*) from t;"));
    db.ExecuteStatement("insert into t values (2);");  // journal beside it
    db.Close();
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(path.c_str()));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((path + "-journal").c_str()));
}
