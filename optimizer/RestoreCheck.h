#pragma once

#include "optimizer/RestoreDifference.h"

#include <string>
#include <vector>

// Compares the live registry and service start types with a backup pair in plain
// text: every key of the registry export (each value's type and data; below a listed
// key also the values and sub-keys the backup does not hold, since the restore deletes
// the listed trees first) and, with services, every start type of the service list.
// listedKeys: the full key names the restore deletes. False, with error set, when the
// export does not read; the registry is only read.
bool CompareWithBackup(const std::string& exportText, const std::string& serviceListText,
                       const std::vector<std::string>& listedKeys, bool services, std::vector<RestoreDifference>& out,
                       std::string& error);
