#pragma once

#include "registry/RegistryView.h"
#include "startup/RunEntry.h"
#include "startup/StartupEntryReport.h"

#include <windows.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class CDbConnection;
struct EnumeratedValue;

// Finds the programs Windows starts at log-on (the two Startup folders and the
// twelve Run-type keys, the six of HKEY_LOCAL_MACHINE in both registry views on
// 64-bit Windows), removes the unwanted ones after backing each up in
// "<ProgramDir>\SystemBackup\StartProg", and puts everything back on Restore.
// Runs synchronously on the caller's thread; nothing is shown to the user.
class CStartProgManager
{
public:
    CStartProgManager();
    CStartProgManager(const CStartProgManager&) = delete;
    CStartProgManager& operator=(const CStartProgManager&) = delete;
    ~CStartProgManager();

    // examined: Run-type values enumerated + Startup files removed - 1;
    // removed: Startup files removed + Run values removed. Callers pass both at 0.
    // False when the database could not be opened or its container is missing.
    bool Clean(int& examined, int& removed);

    // Puts back the backed-up shortcuts (into the user's Startup folder) and the
    // values listed in StartProg.Dat (as REG_SZ, keys created when missing).
    void Restore();

    // The classification of Clean without any change: every entry with its verdict.
    // False when the database could not be opened.
    bool Preview(std::vector<StartupEntryReport>& entries);

    // Run values the last Clean or Preview would have removed but kept, because their
    // backup line could not put them back exactly (other name, key or type).
    const std::vector<StartupEntryReport>& KeptUnrestorable() const { return m_kept; }

    // "<ProgramDir>\SystemBackup\StartProg" and its "StartProg.Dat".
    static std::string BackupFolder();
    static std::string BackupListPath();

private:
    void ScanStartupFolder(const std::string& folder);
    // The number of values enumerated in the key of that registry view; each goes
    // through ScanRunValue.
    int ScanRunKey(HKEY hive, const std::string& keyPath, ERegView view);
    // Classifies one Run value and lists it for removal when it should go and its
    // backup line can put it back exactly.
    void ScanRunValue(HKEY hive, const std::string& keyPath, const std::string& location, ERegView view,
                      const EnumeratedValue& value);
    // True for "remove"; sets the current level.
    bool ClassifyByName(const std::string& name, bool startupFolder);
    // True for "suspicious"; outPath is the file found, or empty. view: the registry
    // view of the value, whose System folder is also tried (RunEntryFiles.h).
    static bool FindInSystemFolders(const std::string& fileName, std::string& outPath, ERegView view);
    // True when the value was found and deleted; viewName as in RunEntry.
    static bool RemoveRunValue(const std::string& hiveName, const std::string& keyPath, const std::string& valueName,
                               const std::string& valueData, const std::string& viewName);
    bool OpenDatabase();
    void CloseDatabase();
    void Scan(int& examined);
    void Note(StartupEntryReport::Kind kind, const std::string& location, const std::string& name,
              const std::string& data, bool remove, const std::string& reason, const std::string& view = "");
    bool BackUpAndRemoveShortcut(const std::string& path, const std::string& fileName);
    void RestoreShortcuts();
    void RestoreValues();

    std::unique_ptr<CDbConnection> m_db;
    std::string m_workingCopy;
    std::vector<std::pair<std::string, std::string>> m_shortcuts;
    std::vector<RunEntry> m_runEntries;
    std::vector<StartupEntryReport> m_kept;
    std::string m_currentLevel;
    std::string m_reason;  // why the entry most recently classified got its verdict
    std::vector<StartupEntryReport>* m_report = nullptr;
};
