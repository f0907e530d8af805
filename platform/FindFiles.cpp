#include "platform/FindFiles.h"

#include "platform/FindOwner.h"

namespace {

bool IsDotEntry(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

}  // namespace

FindResult ForEachFile(const std::string& folder, const char* pattern,
                       const std::function<bool(const WIN32_FIND_DATAA&)>& visit)
{
    WIN32_FIND_DATAA entry;
    CFindOwner find(FindFirstFileA((folder + "\\" + pattern).c_str(), &entry));
    if (!find)
    {
        DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES ? FindResult::NothingMatched
                                                                             : FindResult::Failed;
    }
    bool any = false;
    do
    {
        if (IsDotEntry(entry.cFileName))
            continue;
        any = true;
        if (!visit(entry))
            break;
    } while (FindNextFileA(find.Get(), &entry));
    return any ? FindResult::Listed : FindResult::NothingMatched;
}

std::vector<std::string> FileNamesIn(const std::string& folder, const char* pattern)
{
    std::vector<std::string> names;
    ForEachFile(folder, pattern, [&names](const WIN32_FIND_DATAA& entry) {
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(entry.cFileName);
        return true;
    });
    return names;
}
