#include "scanner/ProcessTermination.h"

#include "platform/HandleOwner.h"
#include "scanner/PathText.h"
#include "scanner/ProcessEnumerator.h"

#include <windows.h>

namespace {

const DWORD ExitWaitMs = 3000;

// Opens and ends one process; false when it did not open or did not end.
bool EndProcess(DWORD processId, bool* opened)
{
    CHandleOwner process(OpenProcess(PROCESS_ALL_ACCESS, FALSE, processId));
    if (opened)
        *opened = static_cast<bool>(process);
    if (!process)
        return false;
    bool ended = TerminateProcess(process.Get(), 0) != FALSE;
    // Termination is asynchronous; the files it held are free only once it is gone.
    if (ended)
        WaitForSingleObject(process.Get(), ExitWaitMs);
    return ended;
}

}  // namespace

bool TerminateByPath(const std::string& path, bool endAll)
{
    std::string target = UpperCased(path);
    CProcessEnumerator enumerator;
    if (!enumerator.Init(true))
        return false;
    ProcessList list;
    bool result = false;
    DWORD self = GetCurrentProcessId();
    if (enumerator.BuildProcessList(list))
    {
        for (size_t i = list.items.size(); i-- > 0;)
        {
            const ProcessEntry& entry = list.items[i];
            if (entry.processId == self || WithSeparator(UpperCased(entry.executable), '\\', '/') != target)
                continue;
            bool opened = false;
            bool ended = EndProcess(entry.processId, &opened);
            if (!opened)
                continue;
            if (!ended)
                break;
            result = true;
            if (!endAll)
                break;
        }
    }
    enumerator.Close();
    return result;
}

bool TerminateByName(const std::string& name)
{
    std::string target = UpperCased(name);
    CProcessEnumerator enumerator;
    if (!enumerator.Init(false))
        return false;
    ProcessList list;
    bool result = false;
    DWORD self = GetCurrentProcessId();
    if (enumerator.BuildProcessList(list))
    {
        ProcessEntry entry;
        while (enumerator.NextProcess(list, entry))
        {
            std::string exe = UpperCased(entry.executable);
            size_t slash = exe.find_last_of('\\');
            if (slash != std::string::npos)
                exe = exe.substr(slash + 1);
            if (entry.processId == self || exe != target)
                continue;
            bool opened = false;
            bool ended = EndProcess(entry.processId, &opened);
            if (opened && !ended)
                break;
            result = result || ended;
        }
    }
    enumerator.Close();
    return result;
}

bool TerminateByModule(const std::string& path)
{
    std::string target = WithSeparator(UpperCased(path), '/', '\\');
    CProcessEnumerator enumerator;
    if (!enumerator.Init(false))
        return false;
    DWORD self = GetCurrentProcessId();
    ProcessList list;
    bool result = false;
    if (enumerator.BuildProcessList(list))
    {
        ProcessEntry entry;
        while (enumerator.NextProcess(list, entry))
        {
            if (entry.processId == self)
                continue;
            ModuleList modules;
            if (!enumerator.BuildModuleList(entry.processId, modules))
                continue;
            std::string module;
            while (enumerator.NextModule(modules, module))
            {
                if (UpperCased(module) != target)
                    continue;
                bool opened = false;
                if (EndProcess(entry.processId, &opened))
                    result = true;
                if (opened)
                    break;  // on with the next process
            }
        }
    }
    enumerator.Close();
    return result;
}
