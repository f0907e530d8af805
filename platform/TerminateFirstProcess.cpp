#include "platform/TerminateFirstProcess.h"

bool TerminateFirstProcess(const std::function<bool(const PROCESSENTRY32& entry)>& matches)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return false;
    bool found = false;
    PROCESSENTRY32 entry;
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32First(snapshot, &entry); more && !found; more = Process32Next(snapshot, &entry))
    {
        entry.szExeFile[sizeof(entry.szExeFile) - 1] = 0;
        if (!matches(entry))
            continue;
        found = true;
        HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, entry.th32ProcessID);
        if (process)
        {
            TerminateProcess(process, 0xFFFFFFFF);
            CloseHandle(process);
            Sleep(100);
        }
    }
    CloseHandle(snapshot);
    return found;
}
