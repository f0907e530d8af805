#include "scanner/FolderRowMayBeDeleted.h"

namespace {

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

std::string Normalised(const std::string& path)
{
    std::string out;
    for (char c : path)
    {
        char s = IsSeparator(c) ? '/' : c;
        if (s == '/' && !out.empty() && out.back() == '/' && out.size() > 1)
            continue;
        out += s;
    }
    while (out.size() > 1 && out.back() == '/')
        out.pop_back();
    return out;
}

// "C:", "C:/", "//server/share", "/"
bool IsRoot(const std::string& path)
{
    if (path.empty() || path == "/")
        return true;
    if (path.size() == 2 && path[1] == ':')
        return true;
    if (path.size() > 2 && path[0] == '/' && path[1] == '/')
    {
        size_t slash = path.find('/', 2);
        return slash == std::string::npos || path.find('/', slash + 1) == std::string::npos;
    }
    return false;
}

}  // namespace

bool FolderRowMayBeDeleted(const std::string& fullPath, const std::string& fullBase)
{
    std::string path = Normalised(fullPath);
    std::string base = Normalised(fullBase);
    if (base.empty() || IsRoot(path))
        return false;
    // Exact bytes: a two-byte character may hold ASCII letters as its second byte.
    return path.size() > base.size() + 1 && path.compare(0, base.size(), base) == 0 &&
           (path[base.size()] == '/' || base.back() == '/');
}
