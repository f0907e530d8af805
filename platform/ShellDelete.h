#pragma once

#include <string>

// What one shell deletion gave back.
struct ShellDeleteResult
{
    int code;      // SHFileOperationA's result: 0 when it ran through
    bool aborted;  // some operation was aborted
};

// Deletes one item (a file, or a folder with its contents) through the shell's
// FO_DELETE, never asking for confirmation and never showing an error box for a file
// in use. extraFlags adds FOF_ flags (FOF_SILENT, FOF_ALLOWUNDO). A path holding a
// zero byte is refused (it would make a list of several items).
ShellDeleteResult ShellDeleteItem(const std::string& path, unsigned extraFlags);
