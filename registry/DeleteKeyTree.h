#pragma once

#include <windows.h>

// Deletes root\path with every key below it; the result of the final RegDeleteKeyA
// (ERROR_SUCCESS on success). A sub-key that cannot be deleted ends the walk.
LONG DeleteKeyTree(HKEY root, const char* path);
