#pragma once

#include "scanner/QuarantineEntry.h"

#include <string>
#include <vector>

// The quarantine folder "<ProgramDir>\SystemBackup\Quarantine": one sealed container
// per kept file and the sealed index that names them. Every operation reads the index
// first and refuses to go on when it is damaged, so nothing in it is ever lost; the
// index is written before a container is deleted and after one is made.
class CQuarantine
{
public:
    enum Result
    {
        Done = 0,
        Damaged,      // the index exists but does not read; nothing was changed
        NotWritten,   // the copy or the index could not be written (or no folder); nothing was changed
        NoSuchEntry,  // restore: no entry of that number
        Occupied,     // restore: a different file is at the path; nothing was changed
        NotRestored   // restore: the file could not be put back
    };

    // The folder below ProgramDir as it is at each call; none while ProgramDir is unset,
    // so that nothing is ever written below a drive root.
    CQuarantine() = default;
    explicit CQuarantine(const std::string& folder);

    std::string Folder() const;
    std::string IndexPath() const;

    // Seals a copy of path into the folder and records it.
    Result Keep(const std::string& path, int inputNo);
    Result List(std::vector<QuarantineEntry>& entries) const;
    // Puts entry number back at its path, then forgets it. A file already there with
    // the same bytes counts as put back; a different one is never overwritten.
    Result Restore(int number, QuarantineEntry& restored);
    // Deletes the entries kept at least days ago (days < 0: all); removed receives them.
    Result Purge(int days, std::vector<QuarantineEntry>& removed);

    // A line that says what a result means, for messages.
    std::string Describe(Result result) const;

private:
    std::string ContainerPath(const QuarantineEntry& entry) const;

    std::string m_folder;
};
