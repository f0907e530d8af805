#include "store/DbException.h"

#include <sqlite3.h>

#include <cstdio>

CDbException::CDbException(int code, const char* detail, bool engineOwned) : m_code(code)
{
    const char* name = ErrorCodeName(code);
    const char* text = detail ? detail : "";
    int len = std::snprintf(nullptr, 0, "%s[%d]: %s", name, code, text);
    m_message.resize(len > 0 ? static_cast<size_t>(len) : 0);
    if (len > 0)
        std::snprintf(&m_message[0], static_cast<size_t>(len) + 1, "%s[%d]: %s", name, code, text);
    if (engineOwned && detail)
        sqlite3_free(const_cast<char*>(detail));
}

CDbException::~CDbException() = default;

const char* CDbException::ErrorCodeName(int code)
{
    static const char* const names[] = {
        "SQLITE_OK",       "SQLITE_ERROR",      "SQLITE_INTERNAL", "SQLITE_PERM",      "SQLITE_ABORT", "SQLITE_BUSY",
        "SQLITE_LOCKED",   "SQLITE_NOMEM",      "SQLITE_READONLY", "SQLITE_INTERRUPT", "SQLITE_IOERR", "SQLITE_CORRUPT",
        "SQLITE_NOTFOUND", "SQLITE_FULL",       "SQLITE_CANTOPEN", "SQLITE_PROTOCOL",  "SQLITE_EMPTY", "SQLITE_SCHEMA",
        "SQLITE_TOOBIG",   "SQLITE_CONSTRAINT", "SQLITE_MISMATCH", "SQLITE_MISUSE",    "SQLITE_NOLFS", "SQLITE_AUTH",
        "SQLITE_FORMAT",   "SQLITE_RANGE",
    };
    if (code >= 0 && code < static_cast<int>(sizeof(names) / sizeof(names[0])))
        return names[code];
    switch (code)
    {
    case 100:
        return "SQLITE_ROW";
    case 101:
        return "SQLITE_DONE";
    case LayerError:
        return "DBLAYER_ERROR";
    default:
        return "UNKNOWN_ERROR";
    }
}
