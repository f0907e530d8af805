#include "store/DbStatement.h"

#include "store/DbException.h"

#include <sqlite3.h>

CDbStatement::CDbStatement(sqlite3* db, sqlite3_stmt* stmt) : m_db(db), m_stmt(stmt) {}

CDbStatement::CDbStatement(CDbStatement&& other) noexcept : m_db(other.m_db), m_stmt(other.m_stmt)
{
    other.m_stmt = nullptr;
}

CDbStatement::~CDbStatement()
{
    if (m_stmt)
        sqlite3_finalize(m_stmt);
}

void CDbStatement::RequireStatement() const
{
    if (!m_stmt)
        throw CDbException(CDbException::LayerError, "Null Virtual Machine pointer");
}

void CDbStatement::CheckBind(int rc)
{
    if (rc != SQLITE_OK)
        throw CDbException(rc, sqlite3_errmsg(m_db));
}

void CDbStatement::BindText(int index, const char* text)
{
    RequireStatement();
    CheckBind(text ? sqlite3_bind_text(m_stmt, index, text, -1, SQLITE_TRANSIENT) : sqlite3_bind_null(m_stmt, index));
}

void CDbStatement::BindInt(int index, int value)
{
    RequireStatement();
    CheckBind(sqlite3_bind_int(m_stmt, index, value));
}

void CDbStatement::BindNull(int index)
{
    RequireStatement();
    CheckBind(sqlite3_bind_null(m_stmt, index));
}

int CDbStatement::Execute()
{
    RequireStatement();
    int rc;
    while ((rc = sqlite3_step(m_stmt)) == SQLITE_ROW)
    {
    }
    if (rc != SQLITE_DONE)
    {
        int code = sqlite3_reset(m_stmt);
        throw CDbException(code != SQLITE_OK ? code : rc, sqlite3_errmsg(m_db));
    }
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    return sqlite3_changes(m_db);
}

CDbQuery CDbStatement::Rows()
{
    RequireStatement();
    if (sqlite3_stmt_busy(m_stmt))
        throw CDbException(CDbException::LayerError, "Statement still has an open query");
    int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE)
        return CDbQuery(m_db, m_stmt, rc == SQLITE_DONE, false);
    int code = sqlite3_reset(m_stmt);
    throw CDbException(code != SQLITE_OK ? code : rc, sqlite3_errmsg(m_db));
}

CDbQuery CDbStatement::Query()
{
    RequireStatement();
    sqlite3_stmt* stmt = m_stmt;
    m_stmt = nullptr;
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE)
        return CDbQuery(m_db, stmt, rc == SQLITE_DONE, true);
    int code = sqlite3_finalize(stmt);
    throw CDbException(code != SQLITE_OK ? code : rc, sqlite3_errmsg(m_db));
}
