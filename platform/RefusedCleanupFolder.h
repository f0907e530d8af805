#pragma once

#include <string>
#include <vector>

// Whether a folder may be emptied or deleted by a clean-up or a cure. A folder whose
// path is empty, a drive root, or one of the protected folders or a folder above
// one of them (ProtectedFolders gives the machine's list) is refused: emptying it
// would delete the system or the user's files. Paths compare without regard to case and
// to trailing backslashes.
bool IsRefusedCleanupFolder(const std::string& folder, const std::vector<std::string>& protectedFolders);
