#pragma once

#include <string>

// Deletes a file, or a folder with its contents, through the shell: no confirmation,
// no error dialog, no recycle bin. A path too long for the shell's one-item list
// (more than 258 bytes) is refused rather than cut to a different path, and so is
// a path holding "*" or "?", which the shell would expand to every match.
bool ShellDeleteFile(const std::string& path);
