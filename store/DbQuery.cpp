#include "store/DbQuery.h"

#include "store/DbException.h"

#include <sqlite3.h>

#include <cstring>

CDbQuery::CDbQuery() : m_db(nullptr), m_stmt(nullptr), m_eof(true), m_columns(0), m_ownsStatement(false) {}

CDbQuery::CDbQuery(sqlite3* db, sqlite3_stmt* stmt, bool eof, bool ownsStatement)
    : m_db(db), m_stmt(stmt), m_eof(eof), m_columns(stmt ? sqlite3_column_count(stmt) : 0),
      m_ownsStatement(ownsStatement)
{
}

CDbQuery::CDbQuery(CDbQuery&& other) noexcept : CDbQuery()
{
    TakeFrom(other);
}

CDbQuery& CDbQuery::operator=(CDbQuery&& other) noexcept
{
    if (this != &other)
    {
        try
        {
            Finalize();
        }
        catch (const CDbException&)
        {
        }
        TakeFrom(other);
    }
    return *this;
}

CDbQuery::~CDbQuery()
{
    try
    {
        Finalize();
    }
    catch (const CDbException&)
    {
    }
}

void CDbQuery::TakeFrom(CDbQuery& other)
{
    m_db = other.m_db;
    m_stmt = other.m_stmt;
    m_eof = other.m_eof;
    m_columns = other.m_columns;
    m_ownsStatement = other.m_ownsStatement;
    other.m_stmt = nullptr;
    other.m_eof = true;
    other.m_columns = 0;
    other.m_ownsStatement = false;
}

void CDbQuery::RequireStatement() const
{
    if (!m_stmt)
        throw CDbException(CDbException::LayerError, "Null Virtual Machine pointer");
}

void CDbQuery::RequireField(int index) const
{
    RequireStatement();
    if (index < 0 || index >= m_columns)
        throw CDbException(CDbException::LayerError, "Invalid field index requested");
}

bool CDbQuery::IsEof() const
{
    RequireStatement();
    return m_eof;
}

void CDbQuery::NextRow()
{
    RequireStatement();
    int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_DONE)
    {
        m_eof = true;
        return;
    }
    if (rc == SQLITE_ROW)
        return;
    int code = m_ownsStatement ? sqlite3_finalize(m_stmt) : sqlite3_reset(m_stmt);
    m_stmt = nullptr;
    m_eof = true;
    throw CDbException(code, m_db ? sqlite3_errmsg(m_db) : "");
}

void CDbQuery::Finalize()
{
    if (!m_stmt)
        return;
    if (!m_ownsStatement)
    {
        // A borrowed statement goes back to its owner ready to run again.
        sqlite3_reset(m_stmt);
        m_stmt = nullptr;
        m_eof = true;
        return;
    }
    int code = sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    m_eof = true;
    if (code != SQLITE_OK)
        throw CDbException(code, m_db ? sqlite3_errmsg(m_db) : "");
}

int CDbQuery::FieldCount() const
{
    RequireStatement();
    return m_columns;
}

const char* CDbQuery::FieldText(int index) const
{
    RequireField(index);
    return reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, index));
}

int CDbQuery::FieldIndex(const char* name) const
{
    RequireStatement();
    if (name)
    {
        for (int i = 0; i < m_columns; ++i)
        {
            const char* column = sqlite3_column_name(m_stmt, i);
            if (column && std::strcmp(column, name) == 0)
                return i;
        }
    }
    throw CDbException(CDbException::LayerError, "Invalid field name requested");
}

int CDbQuery::FieldType(int index) const
{
    RequireField(index);
    return sqlite3_column_type(m_stmt, index);
}

bool CDbQuery::IsFieldNull(int index) const
{
    return FieldType(index) == SQLITE_NULL;
}

int CDbQuery::FieldInt(int index, int defaultValue) const
{
    if (IsFieldNull(index))
        return defaultValue;
    return sqlite3_column_int(m_stmt, index);
}

int CDbQuery::FieldInt(const char* name, int defaultValue) const
{
    return FieldInt(FieldIndex(name), defaultValue);
}

double CDbQuery::FieldDouble(int index, double defaultValue) const
{
    if (IsFieldNull(index))
        return defaultValue;
    return sqlite3_column_double(m_stmt, index);
}

const char* CDbQuery::FieldString(int index, const char* defaultValue) const
{
    if (IsFieldNull(index))
        return defaultValue;
    return FieldText(index);
}

const char* CDbQuery::FieldString(const char* name, const char* defaultValue) const
{
    return FieldString(FieldIndex(name), defaultValue);
}
