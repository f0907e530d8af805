#pragma once

#include "store/DbQuery.h"

struct sqlite3;
struct sqlite3_stmt;

// A prepared statement with bound parameters, for every SQL text that carries
// outside text. Parameters are numbered from 1.
class CDbStatement
{
public:
    CDbStatement(sqlite3* db, sqlite3_stmt* stmt);
    CDbStatement(CDbStatement&& other) noexcept;
    CDbStatement(const CDbStatement&) = delete;
    CDbStatement& operator=(const CDbStatement&) = delete;
    CDbStatement& operator=(CDbStatement&&) = delete;
    virtual ~CDbStatement();

    void BindText(int index, const char* text);
    void BindInt(int index, int value);
    void BindNull(int index);

    // Runs the statement to its end and resets it for new bindings; returns the rows changed.
    int Execute();

    // Steps once and hands the statement to the returned query.
    CDbQuery Query();

    // Starts the statement over with its current bindings and steps once; the returned
    // query reads through the statement without owning it and must end before it. When
    // the query ends (or fails) the statement is reset, ready for new bindings. A
    // statement whose earlier query is still open is refused, never reset under it.
    CDbQuery Rows();

private:
    void RequireStatement() const;
    void CheckBind(int rc);

    sqlite3* m_db;
    sqlite3_stmt* m_stmt;
};
