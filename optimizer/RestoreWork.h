#pragma once

#include "optimizer/ProgressBar.h"
#include "optimizer/RestoreDifference.h"

#include <windows.h>

#include <string>
#include <vector>

// The restore dialog's work: the restore, then the wallpaper settings written back
// and the closing message (owner: the dialog). True when the restore completed.
// What still differs from the backup goes to the report file and into the closing
// message (and to differences when given); with no difference the report goes.
bool PerformRestore(IProgressBar* bar, int& stop, HWND owner, std::vector<RestoreDifference>* differences = nullptr);

// <ProgramDir>\SystemBackup\RestoreCheck.txt
std::string RestoreCheckReportPath();

// The wallpaper values copied by the backup go back to the desktop settings.
void RestoreWallpaperSettings();
