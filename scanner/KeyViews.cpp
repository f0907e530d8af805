#include "scanner/KeyViews.h"

#include "registry/RegistryView.h"

#include <cstring>

namespace {

bool StartsWithSegment(const std::string& path, const char* segment)
{
    size_t length = std::strlen(segment);
    if (path.size() < length || _strnicmp(path.c_str(), segment, length) != 0)
        return false;
    return path.size() == length || path[length] == '\\';
}

bool NamesWow6432Node(const std::string& path)
{
    const char node[] = "Wow6432Node";
    const size_t length = sizeof(node) - 1;
    for (size_t start = 0; start <= path.size();)
    {
        size_t end = path.find('\\', start);
        if (end == std::string::npos)
            end = path.size();
        if (end - start == length && _strnicmp(path.c_str() + start, node, length) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

bool IsClassPart(const std::string& path)
{
    for (const char* part : {"CLSID", "Interface", "DirectShow", "Media Type", "MediaFoundation"})
        if (StartsWithSegment(path, part))
            return true;
    return false;
}

}  // namespace

bool KeyHasTwoViews(HKEY root, const std::string& path)
{
    if (NamesWow6432Node(path))
        return false;
    if (root == HKEY_CLASSES_ROOT)
        return true;
    if (root == HKEY_LOCAL_MACHINE)
        return IsRedirectedRegistryKey(root, path);
    const char classes[] = "Software\\Classes\\";
    const size_t length = sizeof(classes) - 1;
    return root == HKEY_CURRENT_USER && path.size() > length && _strnicmp(path.c_str(), classes, length) == 0 &&
           IsClassPart(path.substr(length));
}
