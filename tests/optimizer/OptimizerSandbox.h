#pragma once

#include "optimizer/OptimizeProgress.h"

#include "tests/kit/ScratchDir.h"
#include "tests/kit/BoxRecorder.h"
#include "tests/kit/ScratchKey.h"
#include "tests/kit/Files.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

// What a run showed: every bar position, step label, log text and page address.
class RecordingProgress : public IOptimizeProgress
{
public:
    void SetBarPosition(int position) override { bar.push_back(position); }
    void ShowStep(int label, const std::string& text) override { steps.push_back({label, text}); }
    void ShowLog(const std::string& logText) override { log = logText; }
    void Navigate(const std::string& url) override { pages.push_back(url); }

    std::vector<int> bar;
    std::vector<std::pair<int, std::string>> steps;
    std::string log;
    std::vector<std::string> pages;
};

// A sandbox installation: ProgramDir with its settings, db, temp, SystemBackup and
// ProgressPage folders; message boxes recorded and answered with OK.
class OptimizerSandbox : public testing::Test
{
protected:
    void SetUp() override;

    // Makes and seals "db\<name>" from SQL statements.
    void MakeDatabase(const std::string& name, const std::vector<std::string>& statements);
    // The optimizer tables of the shipped data/VellmarOpti.sql, emptied, plus rows.
    void MakeOptimizerDb(const std::vector<std::string>& rows);
    // An empty start-up table, so the start-up clean-up finds no verdicts in it.
    void MakeStartProgDb();
    // SQL against a fresh unsealed copy of "db\<name>"; the first column of each row.
    std::vector<std::string> Query(const std::string& name, const std::string& sql);
    // An already present full-hive file, so a run skips the export of whole hives.
    void SkipFullHiveExport();

    std::string Path(const std::string& relative) const { return dir.File(relative); }

    ScratchDir dir;
    BoxRecorder boxes;
    ScratchKey key;
};

// The running test's own registry key below HKEY_CURRENT_USER (the sandbox's key),
// and its deletion in the middle of a test.
std::string TestKeyPath();
void DeleteTestKey();

// Creates a service of the test (a program never started, on-demand); false when
// one of that name already exists.
bool CreateTestService(const std::string& name, DWORD startType);
void DeleteTestService(const std::string& name);

// Runs this test program again with Wine told to report the given version ("win98",
// "win2k", "winxp"), running only the tests matching filter; the child's exit code.
int RunUnderVersion(const std::string& version, const std::string& filter);
// True inside such a child: the version it was started for.
std::string ChildVersion();
