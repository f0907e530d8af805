#include "platform/TerminateFirstProcess.h"

#include "platform/HandleOwner.h"

bool TerminateFirstProcess(const std::function<bool(const PROCESSENTRY32& entry)>& matches)
{
    CFileHandleOwner snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot)
        return false;
    bool found = false;
    PROCESSENTRY32 entry;
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32First(snapshot.Get(), &entry); more && !found;
         more = Process32Next(snapshot.Get(), &entry))
    {
        entry.szExeFile[sizeof(entry.szExeFile) - 1] = 0;
        if (!matches(entry))
            continue;
        found = true;
        CHandleOwner process(OpenProcess(PROCESS_TERMINATE, FALSE, entry.th32ProcessID));
        if (process)
        {
            TerminateProcess(process.Get(), 0xFFFFFFFF);
            process.Reset();
            Sleep(100);
        }
    }
    return found;
}
