#pragma once

#include <string>
#include <vector>

// The folders no clean-up or cure may ever delete or empty, as this machine names
// them: Windows, System, Program Files (on 64-bit Windows also SysWOW64 and both
// Program Files folders), the user's profile, documents and desktop, and the desktop
// of all users. Unknown folders are left out. A folder above one of
// them is refused as well (IsRefusedCleanupFolder).
std::vector<std::string> ProtectedFolders();
