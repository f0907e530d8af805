#pragma once

#include <string>

// A folder row is removed with all its contents, so it must name a folder strictly
// inside its base folder: never the base folder itself, a parent of it, a drive or
// share root, or anything when the base folder is unknown. Both paths are full paths
// (already normalised, either separator).
bool FolderRowMayBeDeleted(const std::string& fullPath, const std::string& fullBase);
