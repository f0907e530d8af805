#pragma once

#include "scanner/QuarantineEntry.h"

#include <string>
#include <vector>

// The sealed index of the quarantine, "index.xdb" in its folder. It is read whole and
// written whole: a new container replaces the old one in one step, and an index that
// exists but does not read is never replaced.
enum class IndexRead
{
    Read,    // entries hold the index (empty when there is none yet)
    Damaged  // the index exists but is not a readable container or database
};

IndexRead ReadQuarantineIndex(const std::string& indexPath, std::vector<QuarantineEntry>& entries);
bool WriteQuarantineIndex(const std::string& indexPath, const std::vector<QuarantineEntry>& entries);
