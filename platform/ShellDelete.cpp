#include "platform/ShellDelete.h"

#include <windows.h>
#include <shellapi.h>

ShellDeleteResult ShellDeleteItem(const std::string& path, unsigned extraFlags)
{
    if (path.find('\0') != std::string::npos)
        return {ERROR_INVALID_NAME, false};
    std::string list(path);  // a one-item list ends with two zero bytes
    list.push_back('\0');
    list.push_back('\0');
    SHFILEOPSTRUCTA operation = {};
    operation.hwnd = nullptr;
    operation.wFunc = FO_DELETE;
    operation.pFrom = list.c_str();
    operation.pTo = nullptr;
    // Without FOF_NOERRORUI the shell would show a box for every file in use.
    operation.fFlags = static_cast<FILEOP_FLAGS>(FOF_NOCONFIRMATION | FOF_NOERRORUI | extraFlags);
    int code = SHFileOperationA(&operation);
    return {code, operation.fAnyOperationsAborted != FALSE};
}
