#include "platform/Links.h"

#include "platform/FindFiles.h"

#include <windows.h>

namespace {

// Deeper trees than this are not walked.
const int MaxDepth = 64;

bool FolderHoldsLink(const std::string& folder, int depth)
{
    if (depth > MaxDepth)
        return true;
    bool link = false;
    FindResult result = ForEachFile(folder, "*", [&](const WIN32_FIND_DATAA& entry) {
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
            link = true;
        else if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            link = FolderHoldsLink(folder + "\\" + entry.cFileName, depth + 1);
        return !link;
    });
    return link || result == FindResult::Failed;
}

bool RemoveLinksBelow(const std::string& folder, int depth)
{
    if (depth > MaxDepth)
        return false;
    bool clean = true;
    FindResult result = ForEachFile(folder, "*", [&](const WIN32_FIND_DATAA& entry) {
        std::string path = folder + "\\" + entry.cFileName;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
            clean = RemoveLinkOnly(path) && clean;
        else if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            clean = RemoveLinksBelow(path, depth + 1) && clean;
        return true;
    });
    return clean && result != FindResult::Failed;
}

}  // namespace

bool IsLink(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool PathHoldsLink(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return true;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) && FolderHoldsLink(path, 0);
}

bool RemoveLinkOnly(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return false;
    // RemoveDirectoryA and DeleteFileA remove a reparse point itself. Never move or
    // rename a link out of the way: some platforms move the target instead.
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return RemoveDirectoryA(path.c_str()) != 0;
    return DeleteFileA(path.c_str()) != 0;
}

bool RemoveLinksBelow(const std::string& folder)
{
    return RemoveLinksBelow(folder, 0);
}
