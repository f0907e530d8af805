#pragma once

#include "tests/kit/ScratchDir.h"
#include "tests/kit/BoxRecorder.h"
#include "tests/kit/Files.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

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
