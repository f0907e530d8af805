#pragma once

#include "optimizer/OptimizeRunParams.h"
#include "optimizer/ProgressBar.h"
#include "optimizer/RestoreDifference.h"
#include "store/DbConnection.h"

#include <set>
#include <string>
#include <vector>

class CWorkingFiles;

// One optimization run (or one restore): a working copy of the optimizer database,
// four phases in fixed order, a result page, and the copy sealed back. Everything
// runs on the caller's (user interface) thread; pending window messages are
// dispatched before every item so the window stays alive.
class COptimizer
{
public:
    COptimizer();
    COptimizer(const COptimizer&) = delete;
    COptimizer& operator=(const COptimizer&) = delete;
    virtual ~COptimizer();

    // 0 when the run completed (or the database could not be opened), 1 when stopped or
    // when its record could not be stored (the stop flag is then set too).
    int Run(OptimizeRunParams& params);

    // The restore: true when it did not run to its end.
    bool RestoreSystem(IProgressBar* bar, int& stop);
    // After a restore: how the registry and services, once the backup was imported and
    // the start types set, still differ from the backup.
    const std::vector<RestoreDifference>& RestoreDifferences() const { return m_differences; }

    // The same comparison without restoring anything (the working copy of the database
    // is not sealed back): 0 when it compared, the differences in RestoreDifferences();
    // 1 when there is no usable backup (said by a message box).
    int CheckBackup();

    bool OpenOptimizerDb();
    void CloseOptimizerDb();

    // kind 1-3: step label, 4: log line, 5: bar only; position -1.0 leaves the bar.
    void ReportProgress(OptimizeRunParams& params, int kind, double position, const char* text);
    void ShowProgressPage(OptimizeRunParams& params, int page);
    bool CheckStop(OptimizeRunParams& params, double position);
    bool IsStopRequested();
    static void PumpMessages();

    // Phases: 0 to go on, 1 to stop the run.
    int BackupSystem(OptimizeRunParams& params, int kind, double from, double to);
    int OptimizeRegistry(OptimizeRunParams& params, int kind, double from, double to);
    int OptimizeServices(OptimizeRunParams& params, int kind, double from, double to);
    int RunAdditionalCleanups(OptimizeRunParams& params, int kind, double from, double to);
    void WriteResultPage();

    void ExportFullHives();
    void ImportFullHives(IProgressBar* bar);
    int RestoreBackup(IProgressBar* bar, int& stop);
    // Records, with Status 1 and the given mode, every sealed backup pair that no
    // OptimizeRunInfo row of the open database names.
    void RecordUnrecordedBackups(int mode);

    // 0 when the whole URL cache was walked, 1 when the walk ended early.
    int ClearUrlCache(bool normalEntries, bool cookieEntries, bool historyEntries);

    int RunId() const { return m_runId; }
    const std::string& LogText() const { return m_log; }
    double ScoreBefore() const { return m_scoreBefore; }
    double ScoreAfter() const { return m_scoreAfter; }
    int FoundAutomatic() const { return m_foundAutomatic; }
    int RecommendedAutomatic() const { return m_recommendedAutomatic; }
    int FoundOnDemand() const { return m_foundOnDemand; }
    int RecommendedOnDemand() const { return m_recommendedOnDemand; }
    int StartupExamined() const { return m_startupExamined; }
    int StartupRemaining() const { return m_startupRemaining; }

private:
    void ResetRun();
    void ShowSystemError();
    void Log(OptimizeRunParams& params, double position, const char* text);

    // The clean-up steps of RunAdditionalCleanups.
    void CleanUrlHistory(OptimizeRunParams& params, double position, double typedPosition);
    void CleanRegistryList(OptimizeRunParams& params, double position, const char* path, const char* line);
    void CleanRecentDocuments(OptimizeRunParams& params, double position);
    void CleanMediaPlayerLists();
    void CleanTempFolder(OptimizeRunParams& params, double position);
    void CleanRecycleBin(OptimizeRunParams& params, double position);
    void CleanStartupEntries(OptimizeRunParams& params, double position);
    void CleanPrefetch();

    // The stages of RestoreBackup, in its order; false ends the restore.
    // The plain backup pair as read, and the keys its export holds (upper case).
    struct BackupTexts
    {
        std::string registry;
        std::string services;
        std::set<std::string> held;
    };
    bool FindOldestBackupPair(std::string& regName, std::string& svcName);
    bool UnsealWorkingCopies(const std::string& regName, const std::string& svcName, const CWorkingFiles& work);
    // False unless both files read, the export reads whole and regedit.exe is there.
    static bool ReadWorkingCopies(const CWorkingFiles& work, BackupTexts& texts);
    std::vector<std::string> ListedKeys();
    bool DeleteHeldKeys(const std::vector<std::string>& listed, const std::set<std::string>& held, int& stop);
    // Imports the export; what did not arrive is recorded as a difference.
    bool ImportRegistryBackup(CWorkingFiles& work, const std::string& regName, const BackupTexts& texts, int& stop);
    bool RestoreServiceStartTypes(const std::string& serviceList, IProgressBar* bar, int& stop);
    void CheckRestoredState(const std::string& regName, const BackupTexts& texts,
                            const std::vector<std::string>& listed);
    void RestoreStartupEntries();

    // The stages of BackupSystem, in its order; 1 ends the run.
    int FailBackup(OptimizeRunParams& params, const char* line);
    int ExportListedKeys(OptimizeRunParams& params, const std::string& regWork, double from, double d);
    int SealRegistryBackup(OptimizeRunParams& params, const CWorkingFiles& work, const std::string& regSealed,
                           const std::string& svcSealed);
    int WriteServiceBackup(OptimizeRunParams& params, const CWorkingFiles& work, const std::string& svcSealed,
                           double from, double d);
    void RecordRun(const char* runTime, const std::string& regName, const std::string& svcName, int mode);

    int m_runId;
    int* m_stop;
    CDbConnection m_db;
    bool m_dbOpen;
    std::string m_log;
    std::string m_workingCopy;
    std::vector<RestoreDifference> m_differences;
    int m_foundAutomatic;
    int m_recommendedAutomatic;
    int m_foundOnDemand;
    int m_recommendedOnDemand;
    int m_startupExamined;
    int m_startupRemaining;
    double m_scoreBefore;
    double m_scoreAfter;
    int m_unusedStop;  // what m_stop points at before a run hands its own flag
};
