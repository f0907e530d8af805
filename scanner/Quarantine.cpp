#include "scanner/Quarantine.h"

#include "platform/FsRedirection.h"
#include "platform/Clock.h"
#include "platform/FileExists.h"
#include "platform/FindFiles.h"
#include "platform/HandleOwner.h"
#include "platform/Links.h"
#include "platform/ProgramDir.h"
#include "scanner/QuarantineIndex.h"
#include "scanner/QuarantineLock.h"
#include "scanner/QuarantineNames.h"
#include "store/FileBytes.h"
#include "store/ReplacementLeftovers.h"
#include "store/SealedContainer.h"

#include <windows.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <set>
#include <string>

namespace {

const long long SecondsPerDay = 24 * 60 * 60;
// A cure keeping a large tree holds the lock for a while; a restore waits for it.
const unsigned long LockWaitMs = 120000;
// Seconds between 1601-01-01 and 1970-01-01, in FILETIME units.
const unsigned long long UnixEpochInFileTime = 116444736000000000ULL;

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

long long Wide(const FILETIME& time)
{
    return (static_cast<long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// A FILETIME as the index shows it, in local time.
std::string ShownFileTime(const FILETIME& time)
{
    FILETIME local;
    SYSTEMTIME shown;
    if (!FileTimeToLocalFileTime(&time, &local) || !FileTimeToSystemTime(&local, &shown))
        return std::string();
    char text[32];
    wsprintfA(text, "%04u-%02u-%02u %02u:%02u:%02u", shown.wYear, shown.wMonth, shown.wDay, shown.wHour, shown.wMinute,
              shown.wSecond);
    return text;
}

// Each missing folder of path's parent, from the top.
void MakeParentFolders(const std::string& path)
{
    for (size_t at = path.find_first_of("\\/", 3); at != std::string::npos; at = path.find_first_of("\\/", at + 1))
        CreateDirectoryA(path.substr(0, at).c_str(), nullptr);
}

// True when path, or any folder on the way to it that exists, is a link.
bool HasLinkOnTheWay(const std::string& path)
{
    for (size_t at = path.find_first_of("\\/", 3);; at = path.find_first_of("\\/", at + 1))
    {
        std::string step = path.substr(0, at);
        if (GetFileAttributesA(step.c_str()) == INVALID_FILE_ATTRIBUTES)
            return false;  // nothing below a missing folder exists yet
        if (IsLink(step))
            return true;
        if (at == std::string::npos)
            return false;
    }
}

bool SameBytes(const std::string& a, const std::string& b)
{
    std::vector<unsigned char> left, right;
    return ReadFileBytes(a.c_str(), left) && ReadFileBytes(b.c_str(), right) && left == right;
}

// The entry of a file as it is now at path (a full path), or false.
bool DescribeFile(const std::string& path, QuarantineEntry& entry)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    entry.path = path;
    entry.size = (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    entry.writeTime = Wide(data.ftLastWriteTime);
    entry.fileTime = ShownFileTime(data.ftLastWriteTime);
    entry.attributes = data.dwFileAttributes;
    return true;
}

// The full path of path, when it is an absolute drive path the index may hold.
bool FullDrivePath(const std::string& path, std::string& full)
{
    char buffer[MAX_PATH];
    char* name = nullptr;
    DWORD length = GetFullPathNameA(path.c_str(), sizeof(buffer), buffer, &name);
    if (length == 0 || length >= sizeof(buffer))
        return false;
    full = buffer;
    return IsQuarantinePath(full);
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

std::string CQuarantine::SetAside()
{
    struct tm now = LocalTimeNow();
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &now);
    for (int attempt = 1; attempt < 100; ++attempt)
    {
        std::string aside = Folder() + "\\" + SetAsideIndexName(stamp, attempt);
        // Never over another set-aside index.
        if (MoveFileExA(IndexPath().c_str(), aside.c_str(), MOVEFILE_WRITE_THROUGH))
            return aside;
        if (!FileExists(aside.c_str()))
            return std::string();
    }
    return std::string();
}

void CQuarantine::Adopt(QuarantineIndex& index, std::vector<std::string>& unreadable)
{
    std::set<int> named;
    for (const QuarantineEntry& entry : index.entries)
        named.insert(entry.number);
    bool adopted = false;
    ForEachFile(Folder(), "*.xdb", [&](const WIN32_FIND_DATAA& found) {
        int number = QuarantineContainerNumber(found.cFileName);
        if (number < 1 || (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
            return true;
        // Its number was handed out once, whatever becomes of it.
        index.nextNumber = std::max(index.nextNumber, number + 1);
        if (named.count(number))
            return true;
        std::string container = Folder() + "\\" + found.cFileName;
        SealedFileInfo info;
        QuarantineEntry entry;
        std::string path;
        if (ReadSealedFileInfo(container.c_str(), info))
        {
            path = info.name;
            std::replace(path.begin(), path.end(), '/', '\\');
        }
        if (path.empty() || !IsQuarantinePath(path))
        {
            unreadable.push_back(container);
            return true;
        }
        entry.number = number;
        entry.container = found.cFileName;
        entry.path = path;
        entry.size = static_cast<long long>(info.size);
        if (info.modified)
        {
            long long value = static_cast<long long>(info.modified) * 10000000LL + UnixEpochInFileTime;
            FILETIME written = {static_cast<DWORD>(value & 0xFFFFFFFF), static_cast<DWORD>(value >> 32)};
            entry.writeTime = value;
            entry.fileTime = ShownFileTime(written);
        }
        entry.attributes = info.attributes;
        entry.inputNo = -1;  // the container does not say which item's cure it was
        // Kept when its container was written.
        SYSTEMTIME when;
        FILETIME local;
        if (FileTimeToLocalFileTime(&found.ftLastWriteTime, &local) && FileTimeToSystemTime(&local, &when))
        {
            struct tm kept = TmFromSystemTime(when);
            entry.quarantined = LocalText(kept);
            entry.quarantinedAt = static_cast<long long>(std::mktime(&kept));
        }
        index.entries.push_back(entry);
        adopted = true;
        return true;
    });
    if (adopted)
        std::sort(index.entries.begin(), index.entries.end(),
                  [](const QuarantineEntry& a, const QuarantineEntry& b) { return a.number < b.number; });
}

// Reads the index with the lock held. One that does not read is set aside, and a new
// one is started with every container that still says where its file was.
CQuarantine::Result CQuarantine::Open(QuarantineIndex& index)
{
    IndexRead read = ReadQuarantineIndex(IndexPath(), index);
    if (read == IndexRead::KeyUnusable)
        return KeyUnusable;
    if (read == IndexRead::Read)
        return Done;
    std::string aside = SetAside();
    if (aside.empty())
        return Damaged;
    m_justSetAside = aside;
    index = QuarantineIndex();
    std::vector<std::string> unreadable;
    Adopt(index, unreadable);
    return WriteQuarantineIndex(IndexPath(), index) ? Done : NotWritten;
}

CQuarantine::Result CQuarantine::WithLockedIndex(const std::function<Result(QuarantineIndex&)>& body, IndexUse use,
                                                 NothingKept nothingKept)
{
    if (Folder().empty())
        return NotWritten;
    CQuarantineLock lock(Folder(), LockWaitMs);
    if (!lock.Held())
        return Busy;
    if (nothingKept == NothingKept::IsDone && GetFileAttributesA(Folder().c_str()) == INVALID_FILE_ATTRIBUTES)
        return Done;  // nothing kept yet
    QuarantineIndex index;
    Result opened = Open(index);
    if (opened != Done && use == IndexUse::OpenedOnly)
        return opened;
    Result result = body(index);
    return opened == Done ? result : opened;
}

CQuarantine::Result CQuarantine::Keep(const std::string& path, int inputNo)
{
    std::vector<bool> kept;
    return KeepAll({path}, inputNo, kept);
}

CQuarantine::Result CQuarantine::KeepAll(const std::vector<std::string>& paths, int inputNo, std::vector<bool>& kept)
{
    kept.assign(paths.size(), false);
    return WithLockedIndex([&](QuarantineIndex& index) -> Result {
        Result result = Done;

        MakeParentFolders(IndexPath());
        long long now = NowSeconds();
        std::string nowText = LocalText(LocalTimeNow());
        std::vector<size_t> made;
        for (size_t i = 0; i < paths.size(); ++i)
        {
            QuarantineEntry entry;
            std::string full;
            if (!FullDrivePath(paths[i], full) || !DescribeFile(full, entry))
            {
                result = NotWritten;
                continue;
            }
            entry.inputNo = inputNo;
            entry.quarantinedAt = now;
            entry.quarantined = nowText;
            // A number never handed out before, whose container name names no file.
            do
            {
                entry.number = index.nextNumber++;
                entry.container = QuarantineContainerName(entry.number);
            } while (FileExists(ContainerPath(entry).c_str()));
            if (!Seal(full.c_str(), ContainerPath(entry).c_str()))
            {
                result = NotWritten;
                continue;
            }
            index.entries.push_back(entry);
            made.push_back(i);
        }
        if (made.empty())
            return result;
        if (!WriteQuarantineIndex(IndexPath(), index))
        {
            // The index does not name them: no copy left that nothing could find.
            for (size_t at = index.entries.size() - made.size(); at < index.entries.size(); ++at)
                DeleteFileA(ContainerPath(index.entries[at]).c_str());
            return NotWritten;
        }
        for (size_t i : made)
            kept[i] = true;
        return result;
    });
}

CQuarantine::Result CQuarantine::List(std::vector<QuarantineEntry>& entries)
{
    entries.clear();
    return WithLockedIndex(
        [&](QuarantineIndex& index) -> Result {
            entries = index.entries;
            return Done;
        },
        IndexUse::AsRead);
}

CQuarantine::Result CQuarantine::Restore(int number, QuarantineEntry& restored)
{
    return WithLockedIndex([&](QuarantineIndex& index) -> Result {
        std::vector<QuarantineEntry>& entries = index.entries;
        auto found = std::find_if(entries.begin(), entries.end(),
                                  [number](const QuarantineEntry& entry) { return entry.number == number; });
        if (found == entries.end())
            return NoSuchEntry;
        restored = *found;
        // A kept path names the folder the cure reached: a 32-bit program on 64-bit Windows
        // reaches a System folder path as named only with redirection off (the cure's way).
        CFsRedirectionOff realFolder(NeedsRedirectionOff(restored.path));
        std::string container = ContainerPath(restored);
        // As the cure refuses links, a link swapped into the folders on the way is not followed.
        if (HasLinkOnTheWay(restored.path))
            return LinkOnTheWay;

        // Unsealed beside the kept files first, so the path itself is only ever written whole.
        std::string unsealed = Folder() + "\\" + QuarantineWorkingName(GetCurrentProcessId(), GetTickCount());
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
            // Made just now: a link in the way since the check is refused all the same.
            if (HasLinkOnTheWay(restored.path))
            {
                DeleteFileA(unsealed.c_str());
                return LinkOnTheWay;
            }
            // No replacement flag: a file that appeared meanwhile is not overwritten.
            if (!MoveFileExA(unsealed.c_str(), restored.path.c_str(), MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH))
            {
                DeleteFileA(unsealed.c_str());
                return FileExists(restored.path.c_str()) ? Occupied : NotRestored;
            }
            // Closed at the end of the if, before the attributes are set.
            if (CFileHandleOwner file =
                    CFileHandleOwner(CreateFileA(restored.path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)))
            {
                FILETIME written = {static_cast<DWORD>(restored.writeTime & 0xFFFFFFFF),
                                    static_cast<DWORD>(restored.writeTime >> 32)};
                SetFileTime(file.Get(), nullptr, nullptr, &written);
            }
            if (restored.attributes != 0)
                SetFileAttributesA(restored.path.c_str(), restored.attributes);
        }

        // The file is back: forget it. An index that cannot be written keeps the entry and its copy.
        entries.erase(found);
        if (WriteQuarantineIndex(IndexPath(), index))
            DeleteFileA(container.c_str());
        return Done;
    });
}

CQuarantine::Result CQuarantine::Purge(int days, std::vector<QuarantineEntry>& removed)
{
    removed.clear();
    return WithLockedIndex([&](QuarantineIndex& index) -> Result {
        long long now = NowSeconds();
        std::vector<QuarantineEntry> kept;
        for (const QuarantineEntry& entry : index.entries)
        {
            bool old = days < 0 || now - entry.quarantinedAt >= days * SecondsPerDay;
            (old ? removed : kept).push_back(entry);
        }
        if (removed.empty())
            return Done;
        index.entries = kept;
        // The index goes first: a container it no longer names is only space.
        if (!WriteQuarantineIndex(IndexPath(), index))
        {
            removed.clear();
            return NotWritten;
        }
        for (const QuarantineEntry& entry : removed)
            DeleteFileA(ContainerPath(entry).c_str());
        return Done;
    });
}

CQuarantine::Result CQuarantine::Tidy(std::vector<std::string>& unreadable)
{
    unreadable.clear();
    return WithLockedIndex(
        [&](QuarantineIndex& index) -> Result {
            // Only the quarantine's own working names: the plain copy of a restore that did
            // not end, and the new container or index of a replacement that did not.
            ForEachFile(Folder(), "*.tmp", [this](const WIN32_FIND_DATAA& found) {
                if (!(found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) &&
                    IsQuarantineWorkingName(found.cFileName))
                {
                    std::string path = Folder() + "\\" + found.cFileName;
                    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                    DeleteFileA(path.c_str());
                }
                return true;
            });
            DeleteReplacementLeftovers(Folder().c_str());
            size_t before = index.entries.size();
            int nextBefore = index.nextNumber;
            Adopt(index, unreadable);
            if ((index.entries.size() != before || index.nextNumber != nextBefore) &&
                !WriteQuarantineIndex(IndexPath(), index))
                return NotWritten;
            return Done;
        },
        IndexUse::OpenedOnly, NothingKept::IsDone);
}

std::vector<std::string> CQuarantine::SetAsideIndexes() const
{
    std::vector<std::string> paths;
    if (Folder().empty())
        return paths;
    for (const std::string& name : FileNamesIn(Folder(), SetAsideIndexPattern))
        paths.push_back(Folder() + "\\" + name);
    return paths;
}

std::string CQuarantine::Describe(Result result) const
{
    switch (result)
    {
    case Done:
        return "done";
    case Damaged:
        return "the quarantine index " + IndexPath() +
               " does not read and could not be set aside; nothing was changed and it is kept as it is";
    case NotWritten:
        return "the quarantine in " + Folder() + " could not be written (disk full or no access); nothing was changed";
    case NoSuchEntry:
        return "no quarantine entry of that number";
    case Occupied:
        return "a different file is at that path; it was not overwritten";
    case NotRestored:
        return "the file could not be put back";
    case KeyUnusable:
        return "the installation's seal key (SealKeyText in KWZMain.ini) is missing or unusable; nothing was changed";
    case Busy:
        return "the quarantine is in use by another program; nothing was changed, try again";
    case LinkOnTheWay:
        return "a folder on the way to that path is a link; the file was not put back";
    }
    return "unknown result";
}
