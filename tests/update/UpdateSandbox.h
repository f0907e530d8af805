#pragma once

#include "tests/kit/ScratchDir.h"
#include "tests/kit/BoxRecorder.h"
#include "tests/kit/Files.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

// The box the program shows when its signature database is missing.
inline constexpr char MissingDatabaseText[] = "DataBase 파일이 존재하지 않습니다. 확인하고 다시 시도해 주십시오.";

// A sandbox installation for the preferences and update-history tests: ProgramDir
// with its settings file, db\ and temp\, and message boxes recorded.
class UpdateSandbox : public testing::Test
{
protected:
    void SetUp() override;

    // Makes db\conf.xdb from SQL statements.
    void MakeConf(const std::vector<std::string>& statements);
    // The shipped tables with rows 1 to 8, 15 and 100 and the given update rows.
    void MakeShippedConf(const std::vector<std::string>& updateRows = {});

    // Rows of a query on the current db\conf.xdb, columns joined by '|'.
    std::vector<std::string> Query(const std::string& sql);

    std::string ConfPath() const { return dir.File("db\\conf.xdb"); }

    ScratchDir dir;
    BoxRecorder boxes;
};
