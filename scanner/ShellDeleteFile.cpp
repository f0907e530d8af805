#include "scanner/ShellDeleteFile.h"

#include "scanner/PathText.h"

#include <windows.h>
#include <shellapi.h>

#include <cstring>

namespace {

const size_t ListBufferSize = 260;

}  // namespace

bool ShellDeleteFile(const std::string& path)
{
    // The shell expands a wildcard to everything it matches: one named item only.
    if (path.empty() || path.size() > ListBufferSize - 2 || path.find('\0') != std::string::npos || HasWildcard(path))
        return false;
    char list[ListBufferSize] = {};  // a one-item list ends with two zero bytes
    std::memcpy(list, path.data(), path.size());
    SHFILEOPSTRUCTA operation = {};
    operation.hwnd = nullptr;
    operation.wFunc = FO_DELETE;
    operation.pFrom = list;
    operation.pTo = nullptr;
    operation.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI;
    return SHFileOperationA(&operation) == 0;
}
