#pragma once

// The restart an apply asks for. A running instance would hand itself the new start
// (one instance per title), so this one ends first: the hook only marks the restart
// and closes the main window; the process entry then, after the window's
// housekeeping, starts the new instance and ends.
void ScheduleRestart();
bool RestartScheduled();

// Starts "<ProgramDir>\KWZMain.exe Vellmar" (it opens without a page).
void StartRestartedInstance();
