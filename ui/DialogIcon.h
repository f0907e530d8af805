#pragma once

#include <windows.h>

// Gives a titled pop-up the program's icon in both sizes (title bar and task switch).
// The icons are shared resources of the module: nothing to free.
bool SetDialogIcon(HWND dialog, int iconId);
