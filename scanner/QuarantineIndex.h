#pragma once

#include "scanner/QuarantineEntry.h"

#include <string>
#include <vector>

// The sealed index of the quarantine, "index.xdb" in its folder. It is read whole and
// written whole, in one transaction: a new container replaces the old one in one
// step, and an index that exists but does not read is never replaced.
struct QuarantineIndex
{
    std::vector<QuarantineEntry> entries;
    int nextNumber = 1;  // never handed out before: numbers are not reused
};

enum class IndexRead
{
    Read,        // the index holds it (empty when there is none yet)
    Damaged,     // the index exists but is not a readable container or database, or a row
                 // is not of the form the quarantine writes
    KeyUnusable  // the installation's key makes no cipher: nothing can be read or sealed
};

IndexRead ReadQuarantineIndex(const std::string& indexPath, QuarantineIndex& index);
bool WriteQuarantineIndex(const std::string& indexPath, const QuarantineIndex& index);
