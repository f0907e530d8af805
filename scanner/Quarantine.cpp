#include "scanner/Quarantine.h"

#include "platform/Clock.h"
#include "platform/FileExists.h"
#include "platform/ProgramDir.h"
#include "scanner/QuarantineIndex.h"
#include "store/FileBytes.h"
#include "store/SealedContainer.h"

#include <windows.h>

#include <algorithm>
#include <ctime>
#include <string>

namespace {

const long long SecondsPerDay = 24 * 60 * 60;

std::string LocalText(const struct tm& when)
{
    char text[32];
    std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &when);
    return text;
}

long long NowSeconds()
{
    struct tm now = LocalTimeNow();
    return static_cast<long long>(std::mktime(&now));
}

// Each missing folder of path's parent, from the top.
void MakeParentFolders(const std::string& path)
{
    for (size_t at = path.find_first_of("\\/", 3); at != std::string::npos; at = path.find_first_of("\\/", at + 1))
        CreateDirectoryA(path.substr(0, at).c_str(), nullptr);
}

bool SameBytes(const std::string& a, const std::string& b)
{
    std::vector<unsigned char> left, right;
    return ReadFileBytes(a.c_str(), left) && ReadFileBytes(b.c_str(), right) && left == right;
}

}  // namespace

CQuarantine::CQuarantine(const std::string& folder) : m_folder(folder) {}

std::string CQuarantine::Folder() const
{
    if (!m_folder.empty())
        return m_folder;
    return ProgramDir[0] ? std::string(ProgramDir) + "\\SystemBackup\\Quarantine" : std::string();
}

std::string CQuarantine::IndexPath() const
{
    return Folder() + "\\index.xdb";
}

std::string CQuarantine::ContainerPath(const QuarantineEntry& entry) const
{
    return Folder() + "\\" + entry.container;
}

CQuarantine::Result CQuarantine::Keep(const std::string& path, int inputNo)
{
    if (Folder().empty())
        return NotWritten;
    std::vector<QuarantineEntry> entries;
    if (ReadQuarantineIndex(IndexPath(), entries) != IndexRead::Read)
        return Damaged;

    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return NotWritten;
    QuarantineEntry entry;
    entry.path = path;
    entry.size = (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    entry.writeTime =
        (static_cast<long long>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
    FILETIME local;
    SYSTEMTIME shown;
    if (FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) && FileTimeToSystemTime(&local, &shown))
    {
        char text[32];
        wsprintfA(text, "%04u-%02u-%02u %02u:%02u:%02u", shown.wYear, shown.wMonth, shown.wDay, shown.wHour,
                  shown.wMinute, shown.wSecond);
        entry.fileTime = text;
    }
    entry.attributes = data.dwFileAttributes;
    entry.inputNo = inputNo;
    entry.quarantinedAt = NowSeconds();
    entry.quarantined = LocalText(LocalTimeNow());
    entry.number = 1;
    for (const QuarantineEntry& other : entries)
        entry.number = std::max(entry.number, other.number + 1);
    // A container name that names no file, least of all one another entry still uses.
    for (;; ++entry.number)
    {
        entry.container = std::to_string(entry.number) + ".xdb";
        if (!FileExists(ContainerPath(entry).c_str()))
            break;
    }

    MakeParentFolders(IndexPath());
    std::string container = ContainerPath(entry);
    if (!Seal(path.c_str(), container.c_str()))
        return NotWritten;
    entries.push_back(entry);
    if (!WriteQuarantineIndex(IndexPath(), entries))
    {
        // The index does not name it: no copy left that nothing could find.
        DeleteFileA(container.c_str());
        return NotWritten;
    }
    return Done;
}

CQuarantine::Result CQuarantine::List(std::vector<QuarantineEntry>& entries) const
{
    entries.clear();
    if (Folder().empty())
        return NotWritten;
    return ReadQuarantineIndex(IndexPath(), entries) == IndexRead::Read ? Done : Damaged;
}

CQuarantine::Result CQuarantine::Restore(int number, QuarantineEntry& restored)
{
    if (Folder().empty())
        return NotWritten;
    std::vector<QuarantineEntry> entries;
    if (ReadQuarantineIndex(IndexPath(), entries) != IndexRead::Read)
        return Damaged;
    auto found = std::find_if(entries.begin(), entries.end(),
                              [number](const QuarantineEntry& entry) { return entry.number == number; });
    if (found == entries.end())
        return NoSuchEntry;
    restored = *found;
    std::string container = ContainerPath(restored);

    // Unsealed beside the kept files first, so the path itself is only ever written whole.
    std::string unsealed = Folder() + "\\restore.tmp";
    DeleteFileA(unsealed.c_str());
    if (!ContainerReadable(container.c_str()) || !Unseal(container.c_str(), unsealed.c_str()) ||
        !FileExists(unsealed.c_str()))
    {
        DeleteFileA(unsealed.c_str());
        return NotRestored;
    }
    SetFileAttributesA(unsealed.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (FileExists(restored.path.c_str()))
    {
        bool same = SameBytes(unsealed, restored.path);
        DeleteFileA(unsealed.c_str());
        if (!same)
            return Occupied;
    }
    else
    {
        MakeParentFolders(restored.path);
        // No replacement flag: a file that appeared meanwhile is not overwritten.
        if (!MoveFileExA(unsealed.c_str(), restored.path.c_str(), MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH))
        {
            DeleteFileA(unsealed.c_str());
            return FileExists(restored.path.c_str()) ? Occupied : NotRestored;
        }
        HANDLE file = CreateFileA(restored.path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE)
        {
            FILETIME written = {static_cast<DWORD>(restored.writeTime & 0xFFFFFFFF),
                                static_cast<DWORD>(restored.writeTime >> 32)};
            SetFileTime(file, nullptr, nullptr, &written);
            CloseHandle(file);
        }
        if (restored.attributes != 0)
            SetFileAttributesA(restored.path.c_str(), restored.attributes);
    }

    // The file is back: forget it. An index that cannot be written keeps the entry and its copy.
    entries.erase(found);
    if (WriteQuarantineIndex(IndexPath(), entries))
        DeleteFileA(container.c_str());
    return Done;
}

CQuarantine::Result CQuarantine::Purge(int days, std::vector<QuarantineEntry>& removed)
{
    removed.clear();
    if (Folder().empty())
        return NotWritten;
    std::vector<QuarantineEntry> entries;
    if (ReadQuarantineIndex(IndexPath(), entries) != IndexRead::Read)
        return Damaged;
    long long now = NowSeconds();
    std::vector<QuarantineEntry> kept;
    for (const QuarantineEntry& entry : entries)
    {
        bool old = days < 0 || now - entry.quarantinedAt >= days * SecondsPerDay;
        (old ? removed : kept).push_back(entry);
    }
    if (removed.empty())
        return Done;
    // The index goes first: a container it no longer names is only space.
    if (!WriteQuarantineIndex(IndexPath(), kept))
    {
        removed.clear();
        return NotWritten;
    }
    for (const QuarantineEntry& entry : removed)
        DeleteFileA(ContainerPath(entry).c_str());
    return Done;
}

std::string CQuarantine::Describe(Result result) const
{
    switch (result)
    {
    case Done:
        return "done";
    case Damaged:
        return "the quarantine index " + IndexPath() + " is damaged; nothing was changed and it is kept as it is";
    case NotWritten:
        return "the quarantine in " + Folder() + " could not be written (disk full or no access); nothing was changed";
    case NoSuchEntry:
        return "no quarantine entry of that number";
    case Occupied:
        return "a different file is at that path; it was not overwritten";
    case NotRestored:
        return "the file could not be put back";
    }
    return "unknown result";
}
