/*
 * Builds sealed containers for tests and reads them back, always by way of a plain database file
 * beside the container that is removed afterwards, whatever the outcome. Failures are reported at
 * the caller's file and line.
 */
#include "tests/kit/SealedDb.h"

#include "store/DbConnection.h"
#include "store/SealedContainer.h"

#include <gtest/gtest.h>

#include <cstdio>

const char TestSealKeyText[] = KWZ_TEST_SEAL_KEY;

void MakeSealedDb(const std::string& containerPath, const std::vector<std::string>& statements, const char* file,
                  int line)
{
    std::string plain = containerPath + ".plain";
    // Removed first so the statements run on a fresh database rather than on rows left by an
    // earlier run.
    std::remove(plain.c_str());
    {
        // Scoped so the connection is closed before Seal reads the plain file.
        CDbConnection db;
        db.Open(plain.c_str(), 0);
        for (const std::string& sql : statements)
            db.ExecuteStatement(sql.c_str());
    }
    bool sealed = Seal(plain.c_str(), containerPath.c_str());
    std::remove(plain.c_str());
    if (!sealed)
        GTEST_MESSAGE_AT_(file, line, ("cannot seal " + containerPath).c_str(), testing::TestPartResult::kFatalFailure);
}

std::vector<std::string> QuerySealedDb(const std::string& containerPath, const std::string& sql, const char* nullText,
                                       const char* file, int line)
{
    std::vector<std::string> rows;
    // A different suffix from MakeSealedDb's, so the two scratch files never collide.
    std::string plain = containerPath + ".check";
    std::remove(plain.c_str());
    // A non-fatal failure: the test goes on, with no rows.
    if (!Unseal(containerPath.c_str(), plain.c_str()))
    {
        GTEST_MESSAGE_AT_(file, line, ("cannot unseal " + containerPath).c_str(),
                          testing::TestPartResult::kNonFatalFailure);
        std::remove(plain.c_str());
        return rows;
    }
    {
        CDbConnection db;
        db.Open(plain.c_str(), 0);
        for (CDbQuery q = db.ExecuteQuery(sql.c_str()); !q.IsEof(); q.NextRow())
        {
            std::string row;
            for (int i = 0; i < q.FieldCount(); ++i)
                row += (i ? "|" : "") + std::string(q.FieldString(i, nullText));
            rows.push_back(row);
        }
    }
    std::remove(plain.c_str());
    return rows;
}
