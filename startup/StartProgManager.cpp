#include "startup/StartProgManager.h"

#include "platform/Cp949Text.h"
#include "platform/FileExists.h"
#include "platform/FindFiles.h"
#include "platform/FsRedirection.h"
#include "platform/HandleOwner.h"
#include "platform/ProgramDir.h"
#include "platform/ShellFolders.h"
#include "registry/RegStringValue.h"
#include "registry/RegistryKey.h"
#include "registry/RootKeyFromName.h"
#include "startup/EndStartedProgram.h"
#include "startup/EnumerateValues.h"
#include "startup/FileVersionInfo.h"
#include "startup/RunEntryFiles.h"
#include "startup/RunEntryRules.h"
#include "startup/StartProgLine.h"
#include "startup/StartupTexts.h"
#include "store/DbConnection.h"
#include "store/DbException.h"
#include "store/FileBytes.h"
#include "store/SealedContainer.h"
#include "store/TempNames.h"

#include <shlobj.h>

#include <cstdio>

namespace {

const char RunKeyBase[] = "Software\\Microsoft\\Windows\\CurrentVersion\\";
const char* const RunKeyNames[] = {"Run", "RunEx", "RunOnce", "RunOnceEx", "RunServices", "RunServicesOnce"};
const char BackupSubFolder[] = "SystemBackup\\StartProg";

const char* HiveName(HKEY hive)
{
    return hive == HKEY_LOCAL_MACHINE ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
}

// Start-up lines name one of two hives; any other name is read as the user's.
HKEY HiveFromName(const std::string& name)
{
    return RootKeyFromName(name) == HKEY_LOCAL_MACHINE ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

bool SameBytes(const std::string& a, const std::string& b)
{
    std::vector<unsigned char> left, right;
    return ReadFileBytes(a.c_str(), left) && ReadFileBytes(b.c_str(), right) && left == right;
}

std::string ExpandedPath(const std::string& path)
{
    char out[MAX_PATH * 4] = {};
    DWORD length = ExpandEnvironmentStringsA(path.c_str(), out, sizeof(out));
    return length > 0 && length <= sizeof(out) ? std::string(out) : path;
}

// The restore writes a text value (REG_SZ) from the line: a value of another type, or
// one whose name or data the line cannot carry, would come back changed.
bool BackupRestoresExactly(const char* hiveName, const std::string& keyPath, const EnumeratedValue& value,
                           const std::string& viewName)
{
    if (value.type != REG_SZ && value.type != REG_EXPAND_SZ)
        return false;
    return StartProgLineRestoresExactly(StartProgLine{hiveName, keyPath, value.name, value.data, viewName});
}

// The flag that reaches the view a line or an entry names; no name: the own view.
REGSAM ViewFlag(const std::string& viewName)
{
    ERegView view = OwnRegistryView();
    if (viewName.empty() || !RegistryViewFromName(viewName, view))
        return 0;
    return RegistryViewFlag(view);
}

bool EndsWithLnk(const std::string& name)
{
    return name.size() >= 4 && lstrcmpiA(name.c_str() + name.size() - 4, ".lnk") == 0;
}

// Appends one whole line at the end of the open file, or leaves the file as it was.
bool AppendLine(HANDLE file, const std::string& line)
{
    LARGE_INTEGER zero = {};
    LARGE_INTEGER start = {};
    if (!SetFilePointerEx(file, zero, &start, FILE_END))
        return false;
    DWORD wrote = 0;
    if (WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &wrote, nullptr) && wrote == line.size())
        return true;
    SetFilePointerEx(file, start, nullptr, FILE_BEGIN);
    SetEndOfFile(file);
    return false;
}

}  // namespace

CStartProgManager::CStartProgManager() = default;

CStartProgManager::~CStartProgManager()
{
    CloseDatabase();
}

std::string CStartProgManager::BackupFolder()
{
    return std::string(ProgramDir) + "\\" + BackupSubFolder;
}

std::string CStartProgManager::BackupListPath()
{
    return BackupFolder() + "\\StartProg.Dat";
}

bool CStartProgManager::OpenDatabase()
{
    CloseDatabase();
    char temp[MAX_PATH] = {};
    MakeTimeTempName(temp);
    m_workingCopy = temp;
    std::string container = std::string(ProgramDir) + "\\db\\start_prog.xdb";
    m_db.reset(new CDbConnection());
    // A missing container has been reported; every lookup then fails and touches nothing.
    if (!Unseal(container.c_str(), m_workingCopy.c_str()))
        return true;
    try
    {
        m_db->Open(m_workingCopy.c_str(), 1);
    }
    catch (const CDbException&)
    {
        CloseDatabase();
        return false;
    }
    return true;
}

void CStartProgManager::CloseDatabase()
{
    if (m_db)
    {
        m_db->Close();
        m_db.reset();
    }
    if (!m_workingCopy.empty())
    {
        DeleteFileA(m_workingCopy.c_str());
        m_workingCopy.clear();
    }
}

void CStartProgManager::Note(StartupEntryReport::Kind kind, const std::string& location, const std::string& name,
                             const std::string& data, bool remove, const std::string& reason, const std::string& view)
{
    if (!m_report)
        return;
    StartupEntryReport entry;
    entry.kind = kind;
    entry.location = location;
    entry.name = name;
    entry.data = data;
    entry.remove = remove;
    entry.reason = reason;
    entry.view = view;
    m_report->push_back(entry);
}

void CStartProgManager::Scan(int& examined)
{
    m_shortcuts.clear();
    m_runEntries.clear();
    m_kept.clear();
    std::string user = ShellFolderPath(CSIDL_STARTUP);
    if (!user.empty())
        ScanStartupFolder(user);
    std::string common = ShellFolderPath(CSIDL_COMMON_STARTUP);
    if (!common.empty())
        ScanStartupFolder(common);
    // The machine's keys are redirected on 64-bit Windows: both views are read, the
    // program's own first. The user's keys are shared by both views.
    for (HKEY hive : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER})
    {
        std::vector<ERegView> views{OwnRegistryView()};
        if (IsRedirectedRegistryKey(hive, RunKeyBase))
            views = RegistryViews();
        for (ERegView view : views)
            for (const char* name : RunKeyNames)
                examined += ScanRunKey(hive, std::string(RunKeyBase) + name, view);
    }
}

bool CStartProgManager::Preview(std::vector<StartupEntryReport>& entries)
{
    if (!OpenDatabase())
        return false;
    m_report = &entries;
    int examined = 0;
    Scan(examined);
    m_report = nullptr;
    CloseDatabase();
    return true;
}

bool CStartProgManager::Clean(int& examined, int& removed)
{
    m_shortcuts.clear();
    m_runEntries.clear();
    m_kept.clear();
    if (!OpenDatabase())
        return false;
    // Without its container the clean goes on as Preview does, touching nothing it cannot judge.
    bool opened = m_db && m_db->IsOpen();
    Scan(examined);
    CloseDatabase();

    std::string list = BackupListPath();
    if (!FileExists(list.c_str()))
    {
        CreateDirectoryA((std::string(ProgramDir) + "\\SystemBackup").c_str(), nullptr);
        CreateDirectoryA(BackupFolder().c_str(), nullptr);
    }
    CFileHandleOwner file(
        CreateFileA(list.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr));

    for (const auto& shortcut : m_shortcuts)
    {
        if (BackUpAndRemoveShortcut(shortcut.first, shortcut.second))
        {
            ++examined;
            ++removed;
        }
    }
    // A value is removed only once its line is in the file.
    for (const RunEntry& entry : m_runEntries)
    {
        if (!file || !FitsStartProgLine(entry.valueData))
            continue;
        StartProgLine line{entry.hiveName, entry.keyPath, entry.valueName, entry.valueData, entry.viewName};
        if (!AppendLine(file.Get(), FormatStartProgLine(line)))
            continue;
        EndStartedProgram(entry.fileName, entry.imagePath);
        if (RemoveRunValue(entry.hiveName, entry.keyPath, entry.valueName, entry.valueData, entry.viewName))
            ++removed;
    }
    --examined;
    return opened;
}

bool CStartProgManager::BackUpAndRemoveShortcut(const std::string& path, const std::string& fileName)
{
    // An older copy of the same name is kept; the file goes only when that copy is its twin.
    std::string copy = BackupFolder() + "\\" + fileName;
    CopyFileA(path.c_str(), copy.c_str(), TRUE);
    if (!FileExists(copy.c_str()) || !SameBytes(path, copy))
        return false;
    return DeleteFileA(path.c_str()) != FALSE;
}

void CStartProgManager::ScanStartupFolder(const std::string& folder)
{
    for (const std::string& name : FileNamesIn(folder, "*.*"))
    {
        if (lstrcmpiA(name.c_str(), "desktop.ini") == 0)
            continue;
        bool remove = ClassifyByName(name, true);
        bool listed = m_currentLevel != "U" && remove;
        if (listed)
            m_shortcuts.emplace_back(folder + "\\" + name, name);
        Note(StartupEntryReport::StartupFile, folder, name, std::string(), listed, m_reason);
    }
}

bool CStartProgManager::ClassifyByName(const std::string& name, bool startupFolder)
{
    m_currentLevel.clear();
    std::string upper = UpperCaseCp949(name);
    if (IsBuiltInUntouchable(upper))
    {
        m_currentLevel = "U";
        m_reason = BuiltInNameReason;
        return false;
    }
    try
    {
        if (!m_db)
            throw CDbException(CDbException::LayerError, "Database not open");
        CDbStatement statement = m_db->PrepareStatement("SELECT prog_level FROM start_prog WHERE prog_name=?;");
        statement.BindText(1, upper.c_str());
        CDbQuery query = statement.Query();
        if (query.IsEof())
        {
            m_reason = startupFolder ? NotInTableReason : NotInTableNoVerdictReason;
            return startupFolder;
        }
        if (query.IsFieldNull(0))
        {
            m_reason = TableWithoutLevelReason;
            return false;
        }
        m_currentLevel = query.FieldString(0);
        m_reason = TableLevelReasonStart + m_currentLevel;
        return m_currentLevel == "D";
    }
    catch (const CDbException&)
    {
        m_currentLevel = "U";
        m_reason = DatabaseErrorReason;
        return false;
    }
}

int CStartProgManager::ScanRunKey(HKEY hive, const std::string& keyPath, ERegView view)
{
    std::string location = std::string(HiveName(hive)) + "\\" + keyPath;
    int count = EnumerateValues(
        hive, keyPath,
        [&](const EnumeratedValue& value) {
            ScanRunValue(hive, keyPath, location, view, value);
            return true;
        },
        RegistryViewFlag(view));
    return count < 0 ? 0 : count;
}

void CStartProgManager::ScanRunValue(HKEY hive, const std::string& keyPath, const std::string& location, ERegView view,
                                     const EnumeratedValue& value)
{
    if (!value.fits)
        return;
    // Shown wherever the key has two views; written into the backup line only for the
    // view the program does not see by default, so lines of its own view stay as before.
    std::string shownView =
        OtherRegistryViewExists() && IsRedirectedRegistryKey(hive, keyPath) ? RegistryViewName(view) : "";
    std::string lineView = RegistryViewFlag(view) != 0 ? RegistryViewName(view) : "";
    std::string fileName = RunValueFileName(value.data);
    if (IsSkippedFileName(fileName))
    {
        Note(StartupEntryReport::RunValue, location, value.name, value.data, false,
             fileName.empty() ? NoFileNameReason : ProgramItselfReason, shownView);
        return;
    }
    bool suspicious = ClassifyByName(fileName, false);
    std::string reason = m_reason;
    // A 64-bit view's value names 64-bit files: the 32-bit program looks at them with
    // file-system redirection off, until the verdict is made.
    CFsRedirectionOff native(view == ERegView::Bits64);
    std::string upperName = UpperCaseCp949(fileName);
    std::string command = CommandForPathRules(value.data);
    std::string resolved;
    if (command.find('\\') == std::string::npos)
    {
        bool found = !FindInSystemFolders(upperName, resolved, view);
        if (!suspicious && !found)
        {
            suspicious = true;
            reason = resolved.empty() ? NotInWindowsFoldersReason : InDriveRootReason;
        }
    }
    else if (suspicious)
    {
        FindInSystemFolders(upperName, resolved, view);
    }
    else
    {
        PathRule rule = JudgePath(command, resolved);
        if (rule != PathRule::Keep)
        {
            suspicious = true;
            reason = PathRuleText(rule);
        }
    }
    // Paths such as "%ProgramFiles%\..." are judged by the file they name.
    std::string imagePath = resolved.empty() ? std::string() : ExistingPathForView(ExpandedPath(resolved), view);
    std::string description, copyright, company;
    if (!imagePath.empty())
    {
        CFileVersionInfo version(imagePath);
        version.Load();
        version.GetFileDescription(description);
        version.GetLegalCopyright(copyright);
        version.GetCompanyName(company);
    }
    if (VersionStringsTooShort(description, copyright, company))
    {
        if (!suspicious)
            reason = imagePath.empty()               ? ProgramFileNotFoundReason
                     : FileExists(imagePath.c_str()) ? NoVersionStringsReason
                                                     : ProgramFileMissingReason;
        suspicious = true;
    }
    bool listed = m_currentLevel != "U" && suspicious;
    if (listed && !BackupRestoresExactly(HiveName(hive), keyPath, value, lineView))
    {
        // Its backup line would bring it back wrong, or not at all: it stays.
        listed = false;
        reason += KeptUnrestorableSuffix;
        m_kept.push_back(StartupEntryReport{StartupEntryReport::RunValue, location, value.name, value.data, false,
                                            reason, shownView});
    }
    if (listed)
        m_runEntries.push_back(
            RunEntry{HiveName(hive), keyPath, value.name, value.data, upperName, imagePath, lineView});
    else if (!suspicious)
        reason += VersionStringsPresentSuffix;
    Note(StartupEntryReport::RunValue, location, value.name, value.data, listed, reason, shownView);
}

bool CStartProgManager::FindInSystemFolders(const std::string& fileName, std::string& outPath, ERegView view)
{
    char windows[MAX_PATH] = {};
    UINT length = GetWindowsDirectoryA(windows, sizeof(windows));
    if (length == 0 || length >= sizeof(windows))
        return true;
    std::string w(windows);
    std::vector<std::string> candidates{w.substr(0, 3) + fileName};
    for (const std::string& folder : SystemFoldersForView(w, view))
        candidates.push_back(folder + "\\" + fileName);
    for (size_t i = 0; i < candidates.size(); ++i)
    {
        if (FileExists(candidates[i].c_str()))
        {
            outPath = candidates[i];
            return i == 0;
        }
    }
    outPath.clear();
    return true;
}

bool CStartProgManager::RemoveRunValue(const std::string& hiveName, const std::string& keyPath,
                                       const std::string& valueName, const std::string&, const std::string& viewName)
{
    HKEY hive = HiveFromName(hiveName);
    REGSAM view = ViewFlag(viewName);
    bool present = false;
    EnumerateValues(
        hive, keyPath,
        [&](const EnumeratedValue& value) {
            present = value.fits && value.name == valueName;
            return !present;
        },
        view);
    if (!present)
        return false;
    CRegistryKey key(HKEY_CURRENT_USER);
    return key.Open(hive, keyPath.c_str(), view) && key.DeleteValue(valueName.c_str());
}

void CStartProgManager::Restore()
{
    std::string list = BackupListPath();
    if (!FileExists(list.c_str()))
        return;
    RestoreShortcuts();
    RestoreValues();
}

void CStartProgManager::RestoreShortcuts()
{
    std::string startup = ShellFolderPath(CSIDL_STARTUP);
    if (startup.empty())
        return;
    std::string folder = BackupFolder();
    for (const std::string& name : FileNamesIn(folder, "*.lnk"))
    {
        if (!EndsWithLnk(name))
            continue;
        // A backup goes only once the Startup folder holds the same file.
        std::string backup = folder + "\\" + name;
        std::string target = startup + "\\" + name;
        CopyFileA(backup.c_str(), target.c_str(), TRUE);
        if (FileExists(target.c_str()) && SameBytes(backup, target))
            DeleteFileA(backup.c_str());
    }
}

void CStartProgManager::RestoreValues()
{
    std::string list = BackupListPath();
    std::vector<unsigned char> bytes;
    if (!ReadFileBytes(list.c_str(), bytes))
        return;
    std::string content(bytes.begin(), bytes.end());
    // Lines that cannot be put back stay in the file for another attempt.
    std::string kept;
    for (const std::string& text : StartProgFileLines(content))
    {
        if (text.find_first_not_of("\r\n") == std::string::npos)
            continue;
        if (!IsRestorableLine(text))
        {
            kept += text;
            continue;
        }
        StartProgLine line = SplitStartProgLine(text);
        HKEY hive = HiveFromName(line.hiveName);
        REGSAM view = ViewFlag(line.viewName);
        std::string full = line.keyPath + "\\" + line.valueName;
        CRegStringValue value(full.c_str(), line.valueData.c_str(), true, hive, view);
        value.Assign(line.valueData);
        CRegStringValue check(full.c_str(), "", false, hive, view);
        if (!check.IsRead() || check.Value() != line.valueData)
            kept += text;
    }
    SetFileAttributesA(list.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (kept.empty())
    {
        DeleteFileA(list.c_str());
        return;
    }
    ReplaceFileBytes(list.c_str(), reinterpret_cast<const unsigned char*>(kept.data()), kept.size());
    SetFileAttributesA(list.c_str(), FILE_ATTRIBUTE_HIDDEN);
}
