#pragma once

#include "store/DbQuery.h"
#include "store/DbStatement.h"

#include <map>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

// One connection per operation: open a working copy, run statements, close it
// before the copy is sealed or deleted. Every failure is a CDbException.
class CDbConnection
{
public:
    static const int DefaultBusyTimeout = 60000;

    CDbConnection();
    CDbConnection(const CDbConnection&) = delete;
    CDbConnection& operator=(const CDbConnection&) = delete;
    virtual ~CDbConnection();

    // deleteOnClose = 1: the file is removed when the engine closes it.
    void Open(const char* path, int deleteOnClose);
    void Close();

    int ExecuteStatement(const char* sql);
    CDbQuery ExecuteQuery(const char* sql);
    int ExecuteScalar(const char* sql);
    sqlite3_stmt* Prepare(const char* sql);
    CDbStatement PrepareStatement(const char* sql);
    // The statement for sql, prepared on first use and kept until the connection
    // closes: a query run once per item is not parsed once per item. Run it with
    // Rows(); one thread at a time, as with every use of a connection.
    CDbStatement& Statement(const char* sql);
    void SetBusyTimeout(int milliseconds);

    bool IsOpen() const { return m_db != nullptr; }
    sqlite3* Handle() const { return m_db; }

private:
    void RequireOpen() const;

    sqlite3* m_db;
    int m_busyTimeout;
    std::map<std::string, std::unique_ptr<CDbStatement>> m_statements;
    std::string m_deleteOnClosePath;  // native builds delete the file themselves
};
