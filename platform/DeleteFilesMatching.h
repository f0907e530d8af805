#pragma once

// Deletes every file in folder that matches pattern ("*.gdb", "*.*"); sub-folders stay
// and failed deletions are skipped silently.
void DeleteFilesMatching(const char* folder, const char* pattern);
