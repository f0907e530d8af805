#include "scanner/InstallationFolder.h"

#include "platform/ProgramDir.h"

#include <windows.h>

namespace {

// Full, long, upper-case, with backslashes and no trailing one; empty when it cannot be formed.
std::string Comparable(const std::string& path)
{
    char full[MAX_PATH];
    char* name = nullptr;
    DWORD length = GetFullPathNameA(path.c_str(), sizeof(full), full, &name);
    if (length == 0 || length >= sizeof(full))
        return std::string();
    char longer[MAX_PATH];
    length = GetLongPathNameA(full, longer, sizeof(longer));
    std::string text = (length > 0 && length < sizeof(longer)) ? longer : full;
    for (char& c : text)
        c = c == '/' ? '\\' : c;
    while (text.size() > 3 && text.back() == '\\')
        text.pop_back();
    if (!text.empty())
        CharUpperBuffA(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

// inner is outer or below it.
bool Within(const std::string& inner, const std::string& outer)
{
    if (inner.size() < outer.size() || inner.compare(0, outer.size(), outer) != 0)
        return false;
    return inner.size() == outer.size() || inner[outer.size()] == '\\' || outer.back() == '\\';
}

}  // namespace

bool TouchesInstallation(const std::string& path)
{
    if (!ProgramDir[0])
        return false;
    std::string install = Comparable(ProgramDir);
    std::string target = Comparable(path);
    // A path that cannot be resolved is not risked.
    if (install.empty() || target.empty())
        return true;
    return Within(target, install) || Within(install, target);
}
