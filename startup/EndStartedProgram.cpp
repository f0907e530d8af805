#include "startup/EndStartedProgram.h"

#include "platform/HandleOwner.h"
#include "platform/ProcessName.h"
#include "platform/TerminateFirstProcess.h"
#include "platform/TerminateProcessByName.h"

#include <windows.h>

#include <psapi.h>

namespace {

bool SamePath(const std::string& a, const std::string& b)
{
    return lstrcmpiA(a.c_str(), b.c_str()) == 0;
}

std::string ImagePathOf(DWORD processId)
{
    CHandleOwner process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId));
    if (!process)
        return std::string();
    char path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameExA(process.Get(), nullptr, path, sizeof(path));
    return std::string(path, length < sizeof(path) ? length : 0);
}

std::string OwnImagePath()
{
    char path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof(path));
    return std::string(path, length < sizeof(path) ? length : 0);
}

void EndProcessWithImage(const std::string& imagePath)
{
    DWORD own = GetCurrentProcessId();
    TerminateFirstProcess([&](const PROCESSENTRY32& entry) {
        return entry.th32ProcessID != own && SamePath(ImagePathOf(entry.th32ProcessID), imagePath);
    });
}

}  // namespace

void EndStartedProgram(const std::string& fileName, const std::string& imagePath)
{
    if (!imagePath.empty())
    {
        if (!SamePath(imagePath, OwnImagePath()))
            EndProcessWithImage(imagePath);
        return;
    }
    // Without a path the name decides, unless it is this program's own name.
    if (NormalizeProcessName(fileName) != ProcessFileKey(OwnImagePath()))
        TerminateProcessByName(fileName.c_str());
}
