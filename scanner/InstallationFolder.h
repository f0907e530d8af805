#pragma once

#include <string>

// The installation folder (ProgramDir) holds the optimizer's backups and the
// quarantine: no cure deletes anything in it, whatever a signature row says. True when
// path is that folder, inside it, or a folder that holds it; any spelling (either
// separator, case, short names, "." and ".." steps).
bool TouchesInstallation(const std::string& path);
