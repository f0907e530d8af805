/*
 * Splits registry texts with std::string searches: key names at the first backslash, and value
 * texts at the last backslash after leading backslashes are dropped.
 */
#include "registry/SplitKeyName.h"

bool SplitKeyName(const std::string& fullName, std::string& rootName, std::string& subKey)
{
    size_t slash = fullName.find('\\');
    if (slash == std::string::npos)
        return false;
    rootName = fullName.substr(0, slash);
    subKey = fullName.substr(slash + 1);
    return true;
}

void SplitValueKeyText(const std::string& fullText, std::string& path, std::string& name)
{
    size_t first = fullText.find_first_not_of('\\');
    std::string text = first == std::string::npos ? std::string() : fullText.substr(first);
    size_t last = text.rfind('\\');
    if (last == std::string::npos)
    {
        path.clear();
        name = text;
        return;
    }
    path = text.substr(0, last);
    path.erase(path.find_last_not_of('\\') + 1);
    // Example: "\Software\Z\OPT" gives path "Software\Z" and name "OPT"; for "Software\Z\" no
    // character is kept and npos + 1 wraps to 0, so the name is "".
    name = text.substr(last);
    name.erase(name.find_last_not_of('\\') + 1);
    name.erase(0, name.find_first_not_of('\\'));
}
