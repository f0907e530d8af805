#pragma once

// Deletes, in folder (not below it), the temporary files that an interrupted atomic
// replacement left behind: only names of the replacement's own form, never a folder,
// a container or any other file. Files in use and failed deletions are skipped.
void DeleteReplacementLeftovers(const char* folder);
