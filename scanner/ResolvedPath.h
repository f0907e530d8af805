#pragma once

#include <string>

// Paths as the file system resolves them, for comparing folders however a row named them
// ("C:/WINDOWS/system32/../explorer.exe", a short name, a trailing slash). Each costs
// file-system calls: resolve only what exists and matters.

// The full path with "." and ".." resolved and backslashes; empty when it cannot be formed.
std::string FullPath(const std::string& path);

// The full path with long names where it exists.
std::string LongFullPath(const std::string& path);

// One text per folder, however the folder was named: long, full, upper-cased, without a
// trailing backslash; empty when it cannot be formed.
std::string ComparableFolder(const std::string& folder);
