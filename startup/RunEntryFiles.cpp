#include "startup/RunEntryFiles.h"

#include "platform/FileExists.h"

#include <windows.h>

namespace {

// Only a 64-bit program reading the 32-bit view sees the files another way round.
bool SeenAs32BitFrom64Bit(ERegView view)
{
    return view == ERegView::Bits32 && OwnRegistryView() == ERegView::Bits64 && OtherRegistryViewExists();
}

std::string Wow64SystemFolder()
{
    char folder[MAX_PATH] = {};
    UINT length = GetSystemWow64DirectoryA(folder, sizeof(folder));
    return length > 0 && length < sizeof(folder) ? std::string(folder) : std::string();
}

std::string EnvironmentText(const char* name)
{
    char text[MAX_PATH] = {};
    DWORD length = GetEnvironmentVariableA(name, text, sizeof(text));
    return length > 0 && length < sizeof(text) ? std::string(text) : std::string();
}

std::string TrimmedSlash(std::string folder)
{
    while (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    return folder;
}

// path with its leading folder from replaced by to, when it starts with from and a backslash.
bool Rebased(const std::string& path, const std::string& from, const std::string& to, std::string& out)
{
    if (from.empty() || to.empty() || path.size() <= from.size() || path[from.size()] != '\\')
        return false;
    if (CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, path.c_str(), static_cast<int>(from.size()), from.c_str(),
                       static_cast<int>(from.size())) != CSTR_EQUAL)
        return false;
    out = to + path.substr(from.size());
    return true;
}

}  // namespace

std::vector<std::string> SystemFoldersForView(const std::string& windowsDir, ERegView view)
{
    std::vector<std::string> folders{windowsDir, windowsDir + "\\system", windowsDir + "\\system32"};
    std::string wow = SeenAs32BitFrom64Bit(view) ? Wow64SystemFolder() : std::string();
    if (!wow.empty())
        folders.push_back(wow);
    return folders;
}

std::string ExistingPathForView(const std::string& path, ERegView view)
{
    if (!SeenAs32BitFrom64Bit(view) || FileExists(path.c_str()))
        return path;
    char system[MAX_PATH] = {};
    UINT length = GetSystemDirectoryA(system, sizeof(system));
    const std::pair<std::string, std::string> counterparts[] = {
        {length > 0 && length < sizeof(system) ? std::string(system) : std::string(), Wow64SystemFolder()},
        {TrimmedSlash(EnvironmentText("ProgramFiles")), TrimmedSlash(EnvironmentText("ProgramFiles(x86)"))},
    };
    for (const auto& pair : counterparts)
    {
        std::string other;
        if (Rebased(path, pair.first, pair.second, other) && FileExists(other.c_str()))
            return other;
    }
    return path;
}
