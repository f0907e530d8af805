#include "registry/RegistryView.h"

#include "platform/Wow64.h"

#include <cstring>

namespace {

// Texts compared without regard to ASCII case: key names are case-blind.
bool StartsWithSegment(const std::string& path, const char* segment)
{
    size_t length = std::strlen(segment);
    if (path.size() < length || _strnicmp(path.c_str(), segment, length) != 0)
        return false;
    return path.size() == length || path[length] == '\\';
}

bool NamesWow6432Node(const std::string& path)
{
    for (size_t start = 0; start <= path.size();)
    {
        size_t end = path.find('\\', start);
        if (end == std::string::npos)
            end = path.size();
        if (end - start == 11 && _strnicmp(path.c_str() + start, "Wow6432Node", 11) == 0)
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

REGSAM OtherRegistryView()
{
    if (!IsWindows64())
        return 0;
    return sizeof(void*) == 8 ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;
}

bool IsRedirectedKey(HKEY root, const std::string& path)
{
    if (NamesWow6432Node(path))
        return false;
    if (root == HKEY_CLASSES_ROOT)
        return true;
    if (root == HKEY_LOCAL_MACHINE)
        return StartsWithSegment(path, "Software");
    if (root == HKEY_CURRENT_USER)
        return StartsWithSegment(path, "Software\\Classes") && path.size() > 17 && IsClassPart(path.substr(17));
    return false;
}
