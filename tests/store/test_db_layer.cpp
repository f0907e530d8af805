/*
 * Tests a SQLite wrapper. CDbConnection opens a file and runs statements, queries and scalar
 * queries; CDbQuery walks the rows of a stepped statement; CDbStatement binds parameters and runs
 * through Execute, Query or Rows. Failures throw CDbException, whose message is a code name, the
 * code in brackets and a detail. A fixture opens a fresh file holding two rows and an empty table.
 * The tests pin exact messages, the handling of NULL and default values, the state after a failed
 * step, move assignment, statements the connection prepares once and resets between uses, and
 * closing.
 */
#include "store/DbConnection.h"
#include "store/DbException.h"

#include "tests/kit/ScratchDir.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdio>
#include <string>

namespace {

// Runs body and returns the message of the CDbException it throws ("" when none).
template <typename F> std::string ThrownMessage(F body, int* code = nullptr)
{
    // Only CDbException is caught; any other exception escapes and fails the test. code is written
    // only when something is thrown.
    try
    {
        body();
    }
    catch (const CDbException& e)
    {
        if (code)
            *code = e.Code();
        return e.Message();
    }
    return "";
}

// dir is declared before db, so db is destroyed first, before the scratch directory.
class DbLayer : public testing::Test
{
protected:
    void SetUp() override
    {
        db.Open(dir.File("t.db").c_str(), 0);
        // The second row puts NULL in b and c for the null and default tests; the table named
        // empty has no rows.
        db.ExecuteStatement("create table t (a integer, b text, c real);"
                            "insert into t values (1, 'one', 1.5);"
                            "insert into t values (2, NULL, NULL);"
                            "create table empty (x integer);");
    }

    ScratchDir dir;
    CDbConnection db;
};

}  // namespace

// Known SQLite codes, including 100 and 101, show their constant names and 1000 shows as the
// layer's own error. Code 26 and negative codes fall to UNKNOWN_ERROR, and a null detail gives an
// empty one. A copy keeps the same message.
TEST(DbException, MessageIsNameCodeAndDetail)
{
    struct Case
    {
        int code;
        const char* detail;
        const char* message;
    } cases[] = {
        {1000, "Database not open", "DBLAYER_ERROR[1000]: Database not open"},
        {1, nullptr, "SQLITE_ERROR[1]: "},
        {0, "", "SQLITE_OK[0]: "},
        {25, "x", "SQLITE_RANGE[25]: x"},
        {26, "file is encrypted or is not a database", "UNKNOWN_ERROR[26]: file is encrypted or is not a database"},
        {100, "", "SQLITE_ROW[100]: "},
        {101, "", "SQLITE_DONE[101]: "},
        {-3, "", "UNKNOWN_ERROR[-3]: "},
    };
    for (const Case& c : cases)
    {
        CDbException e(c.code, c.detail);
        EXPECT_STREQ(c.message, e.Message());
        EXPECT_EQ(c.code, e.Code());
        CDbException copy(e);
        EXPECT_STREQ(c.message, copy.Message());
    }
}

TEST(DbException, TakesOverEngineText)
{
    char* text = sqlite3_mprintf("owned %d", 7);
    // The true argument hands ownership of the sqlite3_mprintf text to the exception.
    CDbException e(1, text, true);  // LeakSanitizer reports if it is not released
    EXPECT_STREQ("SQLITE_ERROR[1]: owned 7", e.Message());
}

// Every call that needs a handle throws code 1000 "Database not open". SetBusyTimeout and a
// repeated Close do not throw.
TEST(DbConnection, OperationsBeforeOpenThrowLayerError)
{
    CDbConnection closed;
    int code = 0;
    EXPECT_EQ("DBLAYER_ERROR[1000]: Database not open",
              ThrownMessage([&] { closed.ExecuteStatement("select 1;"); }, &code));
    EXPECT_EQ(1000, code);
    const char notOpen[] = "DBLAYER_ERROR[1000]: Database not open";
    EXPECT_EQ(notOpen, ThrownMessage([&] { closed.ExecuteQuery("select 1;"); }));
    EXPECT_EQ(notOpen, ThrownMessage([&] { closed.ExecuteScalar("select 1;"); }));
    EXPECT_EQ(notOpen, ThrownMessage([&] { closed.Prepare("select 1;"); }));
    // These never need an open handle.
    closed.SetBusyTimeout(10);
    closed.Close();
    closed.Close();
}

TEST_F(DbLayer, ExecuteStatementReturnsChangedRows)
{
    // The unfiltered update changes both fixture rows; a WHERE that matches nothing returns 0.
    EXPECT_EQ(2, db.ExecuteStatement("update t set c = 0;"));
    EXPECT_EQ(0, db.ExecuteStatement("update t set c = 0 where a = 99;"));
    int code = 0;
    std::string message = ThrownMessage([&] { db.ExecuteStatement("insert into nowhere values (1);"); }, &code);
    EXPECT_EQ(1, code);
    EXPECT_EQ("SQLITE_ERROR[1]: no such table: nowhere", message);
}

// Row 2 has NULL in b and c. FieldText then returns nullptr, and the getters that take a default
// return that default instead of 0 or an empty string.
TEST_F(DbLayer, QueryReadsRowsAndEnds)
{
    CDbQuery q = db.ExecuteQuery("select a, b, c from t order by a;");
    ASSERT_FALSE(q.IsEof());
    EXPECT_EQ(3, q.FieldCount());
    EXPECT_EQ(1, q.FieldInt(0));
    EXPECT_STREQ("one", q.FieldText(1));
    EXPECT_STREQ("one", q.FieldString("b"));
    EXPECT_DOUBLE_EQ(1.5, q.FieldDouble(2));
    EXPECT_EQ(SQLITE_INTEGER, q.FieldType(0));
    EXPECT_EQ(SQLITE_TEXT, q.FieldType(1));
    q.NextRow();
    ASSERT_FALSE(q.IsEof());
    EXPECT_TRUE(q.IsFieldNull(1));
    EXPECT_EQ(nullptr, q.FieldText(1));
    EXPECT_EQ(-7, q.FieldInt(1, -7));  // the default, not 0
    EXPECT_EQ(-7, q.FieldInt("c", -7));
    EXPECT_DOUBLE_EQ(2.5, q.FieldDouble(2, 2.5));
    EXPECT_STREQ("dflt", q.FieldString(1, "dflt"));
    q.NextRow();
    EXPECT_TRUE(q.IsEof());
    q.Finalize();
    EXPECT_FALSE(q.HasStatement());
    q.Finalize();  // nothing left: no effect
}

// With no rows, IsEof is already true after ExecuteQuery, yet the column count is still known.
TEST_F(DbLayer, QueryWithoutRowsIsAtEndWithColumns)
{
    CDbQuery q = db.ExecuteQuery("select x, x + 1 from empty;");
    EXPECT_TRUE(q.IsEof());
    EXPECT_EQ(2, q.FieldCount());
}

TEST_F(DbLayer, FieldIndexAndNameErrors)
{
    // For two columns, -1 and 2 are out of range. Names are matched as declared, so the alias B is
    // found and b is not; a null name is also refused.
    CDbQuery q = db.ExecuteQuery("select a, b as B from t;");
    EXPECT_EQ(1, q.FieldIndex("B"));
    const char* invalidIndex = "DBLAYER_ERROR[1000]: Invalid field index requested";
    const char* invalidName = "DBLAYER_ERROR[1000]: Invalid field name requested";
    EXPECT_EQ(invalidIndex, ThrownMessage([&] { q.FieldText(-1); }));
    EXPECT_EQ(invalidIndex, ThrownMessage([&] { q.FieldText(2); }));
    EXPECT_EQ(invalidIndex, ThrownMessage([&] { q.FieldType(2); }));
    EXPECT_EQ(invalidIndex, ThrownMessage([&] { q.FieldInt(5, 1); }));
    EXPECT_EQ(invalidName, ThrownMessage([&] { q.FieldIndex("b"); }));  // byte-exact comparison
    EXPECT_EQ(invalidName, ThrownMessage([&] { q.FieldIndex(nullptr); }));
    EXPECT_EQ(invalidName, ThrownMessage([&] { q.FieldString("nope"); }));
}

TEST_F(DbLayer, ScalarQueries)
{
    // The first column of the first row is converted to an int, so count(*) gives its value and
    // text gives its leading digits or 0. A query with no row throws "Invalid scalar query".
    EXPECT_EQ(0, db.ExecuteScalar("select count(*) from empty;"));
    EXPECT_EQ(2, db.ExecuteScalar("select count(*) from t;"));
    EXPECT_EQ(0, db.ExecuteScalar("select 'abc';"));  // atoi of a non-number
    EXPECT_EQ(12, db.ExecuteScalar("select '12abc';"));
    EXPECT_EQ("DBLAYER_ERROR[1000]: Invalid scalar query",
              ThrownMessage([&] { db.ExecuteScalar("select x from empty;"); }));
}

TEST_F(DbLayer, SyntaxErrorHasCodeOneAndNoDetail)
{
    int code = 0;
    // A prepare failure gives code 1 with an empty detail, unlike the step failure below, which
    // carries the engine's text.
    EXPECT_EQ("SQLITE_ERROR[1]: ", ThrownMessage([&] { db.ExecuteQuery("selec nonsense"); }, &code));
    EXPECT_EQ(1, code);
}

TEST_F(DbLayer, StepFailureCarriesFinalizeCode)
{
    db.ExecuteStatement("create table u (k integer unique);insert into u values (1);");
    int code = 0;
    // The duplicate insert fails while stepping inside ExecuteQuery, and the exception carries
    // code 19 with the constraint text.
    std::string message = ThrownMessage([&] { db.ExecuteQuery("insert into u values (1);"); }, &code);
    EXPECT_EQ(SQLITE_CONSTRAINT, code);
    EXPECT_NE(std::string::npos, message.find("SQLITE_CONSTRAINT[19]: UNIQUE constraint failed")) << message;
}

TEST_F(DbLayer, FailedNextRowDropsStatement)
{
    // abs() of the smallest integer overflows while stepping to the second row.
    db.ExecuteStatement(
        "create table v (n integer);insert into v values (1);insert into v values (-9223372036854775808);");
    // After NextRow fails, the query holds no statement. Each accessor then throws "Null Virtual
    // Machine pointer", while Finalize stays harmless.
    CDbQuery q = db.ExecuteQuery("select abs(n) from v;");
    ASSERT_FALSE(q.IsEof());
    int code = 0;
    ThrownMessage([&] { q.NextRow(); }, &code);
    EXPECT_EQ(SQLITE_ERROR, code);
    const char* noStatement = "DBLAYER_ERROR[1000]: Null Virtual Machine pointer";
    EXPECT_EQ(noStatement, ThrownMessage([&] { q.IsEof(); }));
    EXPECT_EQ(noStatement, ThrownMessage([&] { q.NextRow(); }));
    EXPECT_EQ(noStatement, ThrownMessage([&] { q.FieldCount(); }));
    EXPECT_EQ(noStatement, ThrownMessage([&] { q.FieldText(0); }));
    q.Finalize();
}

TEST_F(DbLayer, AssignmentMovesTheStatement)
{
    CDbQuery target = db.ExecuteQuery("select a from t order by a;");
    CDbQuery source = db.ExecuteQuery("select b from t order by a;");
    // The moved-from query is left without a statement, and the target reads the source's first
    // row, b = 'one'.
    target = std::move(source);  // the old statement of target is finalized
    EXPECT_FALSE(source.HasStatement());
    EXPECT_EQ("DBLAYER_ERROR[1000]: Null Virtual Machine pointer", ThrownMessage([&] { source.IsEof(); }));
    EXPECT_STREQ("one", target.FieldText(0));
    // With both statements finalized or moved, the connection can close cleanly.
    target.Finalize();
    CDbQuery defaulted;
    EXPECT_FALSE(defaulted.HasStatement());
}

TEST_F(DbLayer, BoundParametersCarryQuotesVerbatim)
{
    // Bound text is stored byte for byte and is never read as SQL, so the table survives and gains
    // two rows for a count of 4. A NULL binding also inserts.
    CDbStatement insert = db.PrepareStatement("insert into t (a, b) values (?, ?);");
    const char* hostile = "x'); drop table t; --";
    insert.BindInt(1, 3);
    insert.BindText(2, hostile);
    EXPECT_EQ(1, insert.Execute());
    insert.BindInt(1, 4);
    insert.BindNull(2);
    EXPECT_EQ(1, insert.Execute());

    CDbStatement select = db.PrepareStatement("select b from t where a = ?;");
    select.BindInt(1, 3);
    CDbQuery q = select.Query();
    ASSERT_FALSE(q.IsEof());
    EXPECT_STREQ(hostile, q.FieldText(0));
    q.Finalize();
    EXPECT_EQ(4, db.ExecuteScalar("select count(*) from t;"));
    // Parameter 9 does not exist, so the engine's SQLITE_RANGE (25) error comes through with its
    // text.
    EXPECT_EQ("SQLITE_RANGE[25]: column index out of range", ThrownMessage([&] { insert.BindInt(9, 1); }))
        << "no such parameter";
}

#ifndef _WIN32
// Under Windows the file is held without sharing, so a second connection cannot exist.
TEST_F(DbLayer, LockedDatabaseFailsBusyAfterTimeout)
{
    // The exclusive transaction makes the second connection's insert fail with SQLITE_BUSY. After
    // the commit, the same insert succeeds, which shows the lock was the only cause.
    db.ExecuteStatement("begin exclusive transaction;");
    CDbConnection other;
    other.SetBusyTimeout(50);
    other.Open(dir.File("t.db").c_str(), 0);
    int code = 0;
    ThrownMessage([&] { other.ExecuteStatement("insert into t values (9, 'x', 0);"); }, &code);
    EXPECT_EQ(SQLITE_BUSY, code);
    db.ExecuteStatement("commit transaction;");
    EXPECT_EQ(1, other.ExecuteStatement("insert into t values (9, 'x', 0);"));
}
#endif

TEST_F(DbLayer, KeptStatementRunsAgainForEachBinding)
{
    const char* sql = "select b from t where a >= ? order by a;";
    // Statement keeps one prepared statement per SQL text, so a second call returns the same
    // object.
    CDbStatement& select = db.Statement(sql);
    EXPECT_EQ(&select, &db.Statement(sql)) << "prepared once per connection";

    // a >= 1 matches both rows: 'one', then NULL.
    select.BindInt(1, 1);
    {
        CDbQuery q = select.Rows();
        ASSERT_FALSE(q.IsEof());
        EXPECT_STREQ("one", q.FieldText(0));
        // A new binding or a second run while this query reads is refused; the query reads on.
        EXPECT_NE("", ThrownMessage([&] { select.BindInt(1, 2); }));
        EXPECT_EQ("DBLAYER_ERROR[1000]: Statement still has an open query", ThrownMessage([&] { select.Rows(); }));
        q.NextRow();
        ASSERT_FALSE(q.IsEof());
        EXPECT_TRUE(q.IsFieldNull(0));
    }  // left before its end: the statement is reset for the next item

    // The statement is usable again: a >= 2 gives only the NULL row, and a >= 3 gives no rows at
    // once.
    select.BindInt(1, 2);
    CDbQuery second = select.Rows();
    ASSERT_FALSE(second.IsEof());
    EXPECT_TRUE(second.IsFieldNull(0));
    second.NextRow();
    EXPECT_TRUE(second.IsEof());
    second.Finalize();

    select.BindInt(1, 3);
    EXPECT_TRUE(select.Rows().IsEof());
    // A null SQL text throws "Empty statement"; bad SQL fails on prepare with code 1 and no
    // detail, as ExecuteQuery does.
    EXPECT_EQ("DBLAYER_ERROR[1000]: Empty statement", ThrownMessage([&] { db.Statement(nullptr); }));
    EXPECT_EQ("SQLITE_ERROR[1]: ", ThrownMessage([&] { db.Statement("selec nonsense"); }));
}

TEST_F(DbLayer, FailedRowsLeaveTheKeptStatementUsable)
{
    // abs() of the smallest integer overflows while stepping to the second row.
    db.ExecuteStatement(
        "create table v (n integer);insert into v values (1);insert into v values (-9223372036854775808);");
    // The -2^63 row also satisfies n <= 1, so stepping to it overflows and NextRow throws.
    // Afterwards the kept statement can be bound and run again from its first row.
    CDbStatement& select = db.Statement("select abs(n) from v where n <= ?;");
    select.BindInt(1, 1);
    CDbQuery q = select.Rows();
    ASSERT_FALSE(q.IsEof());
    int code = 0;
    ThrownMessage([&] { q.NextRow(); }, &code);
    EXPECT_EQ(SQLITE_ERROR, code);
    EXPECT_FALSE(q.HasStatement()) << "the query lets the statement go, it does not finalize it";
    q.Finalize();

    select.BindInt(1, 1);
    CDbQuery again = select.Rows();
    ASSERT_FALSE(again.IsEof());
    EXPECT_EQ(1, again.FieldInt(0));
    again.Finalize();
    // The count is still 2, so the failed run changed nothing.
    EXPECT_EQ(2, db.ExecuteScalar("select count(*) from v;"));
}

TEST_F(DbLayer, KeptStatementsEndWithTheConnection)
{
    const char* sql = "select b from t where a = ?;";
    db.Statement(sql).BindInt(1, 1);
    // Close also ends the kept statements, so the file is released and can be deleted right away.
    db.Close();
    // Nothing left unfinalized holds the file: it can be removed at once.
    EXPECT_EQ(0, std::remove(dir.File("t.db").c_str()));

    db.Open(dir.File("u.db").c_str(), 0);
    db.ExecuteStatement("create table t (a integer, b text);insert into t values (1, 'other');");
    // The same SQL text on the reopened connection is prepared again and reads the new file's row.
    CDbStatement& select = db.Statement(sql);
    select.BindInt(1, 1);
    CDbQuery q = select.Rows();
    ASSERT_FALSE(q.IsEof());
    EXPECT_STREQ("other", q.FieldText(0)) << "prepared again against the new file";
}
