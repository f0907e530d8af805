#pragma once

#include "registry/RegistryView.h"

#include <string>
#include <vector>

// Where the files of a Run value are looked for. A value of the 32-bit registry view
// was written by a 32-bit program, which names its files as 32-bit programs see them:
// its "system32" is the 32-bit System folder and its "Program Files" may be the 32-bit
// one. The 64-bit program tries those too; the 32-bit program reads the 64-bit view's
// values with file-system redirection off (CFsRedirectionOff) and needs nothing here.

// The three Windows folders FindInSystemFolders tries, in order, for a value of view;
// a 32-bit-view value read by the 64-bit program adds the 32-bit System folder.
std::vector<std::string> SystemFoldersForView(const std::string& windowsDir, ERegView view);

// path when it exists, or for a 32-bit-view value read by the 64-bit program the first
// existing 32-bit counterpart (System32 -> SysWOW64, Program Files -> Program Files (x86));
// else path.
std::string ExistingPathForView(const std::string& path, ERegView view);
