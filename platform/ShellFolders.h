#pragma once

#include <string>

// Path of a shell folder (CSIDL_*), without a trailing backslash; empty when unknown.
std::string ShellFolderPath(int csidl);

// The Temporary Internet Files folder, where working copies live.
std::string InternetCacheFolder();
