#pragma once

#include <string>

// Working-copy names in the Temporary Internet Files folder. The time- and tick-based
// forms are kept, but a name that already names a file is never handed out.

// "<cache>\<%S%H%d%m%M>.gdb" into a buffer of 260 characters.
void MakeTimeTempName(char* out);

// "<cache>\<N digits 0 to 8>.gdb".
std::string MakeRandomTempName(int digits);
