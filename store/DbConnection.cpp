#include "store/DbConnection.h"

#include "store/DbException.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include "store/ExclusiveVfs.h"
#endif

namespace {

const char EngineVersionText[] = "4.2.2";

void EngineVersion(sqlite3_context* context, int, sqlite3_value**)
{
    sqlite3_result_text(context, EngineVersionText, -1, SQLITE_STATIC);
}

}  // namespace

CDbConnection::CDbConnection() : m_db(nullptr), m_busyTimeout(DefaultBusyTimeout) {}

CDbConnection::~CDbConnection()
{
    Close();
}

void CDbConnection::RequireOpen() const
{
    if (!m_db)
        throw CDbException(CDbException::LayerError, "Database not open");
}

void CDbConnection::Open(const char* path, int deleteOnClose)
{
    Close();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
#ifdef _WIN32
    const char* vfs = ExclusiveVfsName(deleteOnClose != 0);
#else
    const char* vfs = nullptr;
#endif
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path ? path : "", &db, flags, vfs);
    if (rc != SQLITE_OK)
    {
        CDbException error(rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        throw error;
    }
    // The engine reports the version text of the file format generation it speaks.
    sqlite3_create_function(db, "sqlite_version", 0, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, EngineVersion,
                            nullptr, nullptr);
    sqlite3_busy_timeout(db, m_busyTimeout);
    m_db = db;
#ifndef _WIN32
    if (deleteOnClose)
        m_deleteOnClosePath = path ? path : "";
#endif
}

void CDbConnection::Close()
{
    if (!m_db)
        return;
    m_statements.clear();  // finalized before the engine lets the file go
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    if (!m_deleteOnClosePath.empty())
    {
        std::remove(m_deleteOnClosePath.c_str());
        m_deleteOnClosePath.clear();
    }
}

int CDbConnection::ExecuteStatement(const char* sql)
{
    RequireOpen();
    char* error = nullptr;
    int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK)
        throw CDbException(rc, error, true);
    return sqlite3_changes(m_db);
}

sqlite3_stmt* CDbConnection::Prepare(const char* sql)
{
    RequireOpen();
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK)
        throw CDbException(rc, nullptr);
    return stmt;
}

CDbQuery CDbConnection::ExecuteQuery(const char* sql)
{
    sqlite3_stmt* stmt = Prepare(sql);
    if (!stmt)
        return CDbQuery();  // an empty text or only a comment: nothing to run
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE)
        return CDbQuery(m_db, stmt, true, true);
    if (rc == SQLITE_ROW)
        return CDbQuery(m_db, stmt, false, true);
    int code = sqlite3_finalize(stmt);
    throw CDbException(code, sqlite3_errmsg(m_db));
}

int CDbConnection::ExecuteScalar(const char* sql)
{
    CDbQuery query = ExecuteQuery(sql);
    if (!query.HasStatement() || query.IsEof() || query.FieldCount() < 1)
        throw CDbException(CDbException::LayerError, "Invalid scalar query");
    const char* text = query.FieldText(0);
    int value = text ? std::atoi(text) : 0;
    query.Finalize();
    return value;
}

CDbStatement CDbConnection::PrepareStatement(const char* sql)
{
    sqlite3_stmt* stmt = Prepare(sql);
    return CDbStatement(m_db, stmt);
}

CDbStatement& CDbConnection::Statement(const char* sql)
{
    RequireOpen();
    if (!sql)
        throw CDbException(CDbException::LayerError, "Empty statement");
    auto kept = m_statements.find(sql);
    if (kept != m_statements.end())
        return *kept->second;
    sqlite3_stmt* stmt = Prepare(sql);
    if (!stmt)
        throw CDbException(CDbException::LayerError, "Empty statement");
    auto made = std::make_unique<CDbStatement>(m_db, stmt);
    return *m_statements.emplace(sql, std::move(made)).first->second;
}

void CDbConnection::SetBusyTimeout(int milliseconds)
{
    m_busyTimeout = milliseconds;
    if (m_db)
        sqlite3_busy_timeout(m_db, milliseconds);
}
