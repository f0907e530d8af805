#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// How a folder listing went.
enum class FindResult
{
    Listed,          // at least one entry matched (visit may have stopped early)
    NothingMatched,  // the folder exists, nothing matches the pattern
    Failed           // the folder could not be listed
};

// Calls visit for every entry of folder that matches pattern ("*", "*.tmp", ...), with
// "." and ".." left out, until visit returns false. The search handle is owned here
// and closed on every path, an exception from visit included.
FindResult ForEachFile(const std::string& folder, const char* pattern,
                       const std::function<bool(const WIN32_FIND_DATAA&)>& visit);

// The names of the files (not folders) of folder that match pattern, in listing order.
std::vector<std::string> FileNamesIn(const std::string& folder, const char* pattern);
