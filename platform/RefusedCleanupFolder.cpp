#include "platform/RefusedCleanupFolder.h"

#include "platform/Cp949Text.h"

namespace {

std::string Normalise(const std::string& path)
{
    std::string out = UpperCaseCp949(path);
    for (char& c : out)
        if (c == '/')
            c = '\\';
    while (!out.empty() && out.back() == '\\')
        out.pop_back();
    return out;
}

bool IsDriveRoot(const std::string& normalised)
{
    if (normalised.size() == 2 && normalised[1] == ':')
        return true;
    // "\\server\share" and "\\?\C:" name a root as well.
    if (normalised.compare(0, 2, "\\\\") == 0)
    {
        std::string rest = normalised.substr(2);
        if (rest.compare(0, 2, "?\\") == 0 || rest.compare(0, 2, ".\\") == 0)
            return IsDriveRoot(rest.substr(2));
        size_t slash = rest.find('\\');
        return slash == std::string::npos || rest.find('\\', slash + 1) == std::string::npos;
    }
    return false;
}

}  // namespace

bool IsRefusedCleanupFolder(const std::string& folder, const std::vector<std::string>& protectedFolders)
{
    std::string path = Normalise(folder);
    bool absolute = path.find(':') != std::string::npos || path.compare(0, 2, "\\\\") == 0;
    if (path.empty() || !absolute || IsDriveRoot(path))
        return true;
    for (const std::string& entry : protectedFolders)
    {
        std::string guarded = Normalise(entry);
        if (guarded.empty())
            continue;
        if (guarded == path || guarded.compare(0, path.size() + 1, path + "\\") == 0)
            return true;
    }
    return false;
}
