#pragma once

struct sqlite3;
struct sqlite3_stmt;

// Forward-only result of a query. Moving a query hands its statement over; the
// source is left without one. Ending it finalizes a statement it owns and resets
// one it only borrows.
class CDbQuery
{
public:
    CDbQuery();
    CDbQuery(sqlite3* db, sqlite3_stmt* stmt, bool eof, bool ownsStatement);
    CDbQuery(CDbQuery&& other) noexcept;
    CDbQuery& operator=(CDbQuery&& other) noexcept;
    CDbQuery(const CDbQuery&) = delete;
    CDbQuery& operator=(const CDbQuery&) = delete;
    virtual ~CDbQuery();

    bool IsEof() const;
    void NextRow();
    void Finalize();

    int FieldCount() const;
    const char* FieldText(int index) const;
    int FieldIndex(const char* name) const;
    int FieldType(int index) const;
    bool IsFieldNull(int index) const;
    int FieldInt(int index, int defaultValue = 0) const;
    int FieldInt(const char* name, int defaultValue = 0) const;
    double FieldDouble(int index, double defaultValue = 0.0) const;
    const char* FieldString(int index, const char* defaultValue = "") const;
    const char* FieldString(const char* name, const char* defaultValue = "") const;

    bool HasStatement() const { return m_stmt != nullptr; }

private:
    void RequireStatement() const;
    void RequireField(int index) const;
    void TakeFrom(CDbQuery& other);

    sqlite3* m_db;
    sqlite3_stmt* m_stmt;
    bool m_eof;
    int m_columns;
    bool m_ownsStatement;
};
