#pragma once

#include "scanner/QuarantineEntry.h"

#include <functional>
#include <string>
#include <vector>

struct QuarantineIndex;

// The quarantine folder "<ProgramDir>\SystemBackup\Quarantine": one sealed container
// per kept file and the sealed index that names them. Every operation holds the
// folder's lock from reading the index to replacing it, so two programs never lose
// each other's changes; the index is written before a container is deleted and after
// one is made. An index that does not read is set aside under a name of its own,
// never deleted, and a new one is started.
class CQuarantine
{
public:
    enum Result
    {
        Done = 0,
        Damaged,      // the index does not read and could not be set aside; nothing was changed
        NotWritten,   // the copy or the index could not be written (or no folder); nothing was changed
        NoSuchEntry,  // restore: no entry of that number
        Occupied,     // restore: a different file is at the path; nothing was changed
        NotRestored,  // restore: the file could not be put back
        KeyUnusable,  // the installation's key makes no cipher; nothing was changed
        Busy,         // another program held the quarantine too long; nothing was changed
        LinkOnTheWay  // restore: a folder on the way to the path is a link; nothing was changed
    };

    // The folder below ProgramDir as it is at each call; none while ProgramDir is unset,
    // so that nothing is ever written below a drive root.
    CQuarantine() = default;
    explicit CQuarantine(const std::string& folder);

    std::string Folder() const;
    std::string IndexPath() const;

    // Seals a copy of path into the folder and records it.
    Result Keep(const std::string& path, int inputNo);
    // Keeps every path with one reading and one writing of the index; kept[i] says
    // whether paths[i] is kept. Done when all are.
    Result KeepAll(const std::vector<std::string>& paths, int inputNo, std::vector<bool>& kept);
    Result List(std::vector<QuarantineEntry>& entries);
    // Puts entry number back at its path, then forgets it. A file already there with
    // the same bytes counts as put back; a different one is never overwritten.
    Result Restore(int number, QuarantineEntry& restored);
    // Deletes the entries kept at least days ago (days < 0: all); removed receives them.
    Result Purge(int days, std::vector<QuarantineEntry>& removed);
    // Housekeeping after a crash: deletes the quarantine's own working files, and puts
    // each container no entry names back into the index when it says where its file
    // was; the others are kept and named in unreadable.
    Result Tidy(std::vector<std::string>& unreadable);

    // The indexes set aside so far (full paths), and the one this object set aside.
    std::vector<std::string> SetAsideIndexes() const;
    const std::string& JustSetAside() const { return m_justSetAside; }

    // A line that says what a result means, for messages.
    std::string Describe(Result result) const;

private:
    std::string ContainerPath(const QuarantineEntry& entry) const;
    Result Open(QuarantineIndex& index);
    // The start every public operation shares: a folder named, its lock held (Busy
    // while another writer keeps it), the index opened, then body under the lock. With
    // AsRead, body sees the index whatever Open answered, and Open's failure is the
    // answer; with IsDone, a folder that does not exist yet answers Done at once.
    enum class IndexUse
    {
        OpenedOnly,
        AsRead
    };
    enum class NothingKept
    {
        Opens,
        IsDone
    };
    Result WithLockedIndex(const std::function<Result(QuarantineIndex&)>& body, IndexUse use = IndexUse::OpenedOnly,
                           NothingKept nothingKept = NothingKept::Opens);
    std::string SetAside();
    void Adopt(QuarantineIndex& index, std::vector<std::string>& unreadable);

    std::string m_folder;
    std::string m_justSetAside;
};
