#pragma once

#include "platform/ModuleOwner.h"

#include <windows.h>

#include <string>
#include <vector>

struct ProcessEntry
{
    DWORD processId;
    std::string executable;  // at most 259 characters
};

// A list built at once and then read entry by entry.
template <typename T> struct ReadableList
{
    std::vector<T> items;
    size_t position = 0;
};

using ProcessList = ReadableList<ProcessEntry>;
using ModuleList = ReadableList<std::string>;

// Lists processes and their modules through the process status functions of
// "psapi.dll" or the tool help functions of "kernel32.dll", loaded at run time.
class CProcessEnumerator
{
public:
    enum Provider
    {
        NoProvider,
        ProcessStatus,
        ToolHelp
    };

    enum Error
    {
        Success = 0,
        NoLibrary = 1,
        MissingEntryPoint = 2,
        OutOfMemory = 3,
        CannotOpen = 4,
        EndOfList = 5,
        BeyondEnd = 6
    };

    CProcessEnumerator();
    CProcessEnumerator(const CProcessEnumerator&) = delete;
    CProcessEnumerator& operator=(const CProcessEnumerator&) = delete;
    ~CProcessEnumerator();

    // Readies one provider, the preferred one first; true when one is ready.
    bool Init(bool preferProcessStatus);
    void Close();

    bool BuildProcessList(ProcessList& list);
    bool BuildModuleList(DWORD processId, ModuleList& list);

    // Reads the entry at the read position and advances; false with EndOfList after the last.
    bool NextProcess(ProcessList& list, ProcessEntry& entry);
    bool NextModule(ModuleList& list, std::string& path);

    // Moves the read position; false with BeyondEnd past the end of the list.
    bool SeekProcess(ProcessList& list, size_t position);

    Provider CurrentProvider() const { return m_provider; }
    DWORD LastError() const { return m_lastError; }

private:
    bool LoadProcessStatus();
    bool LoadToolHelp();
    bool ProcessStatusList(ProcessList& list);
    bool ToolHelpList(ProcessList& list);
    bool ProcessStatusModules(DWORD processId, ModuleList& list);
    bool ToolHelpModules(DWORD processId, ModuleList& list);

    using GetModuleFileNameExFn = DWORD(WINAPI*)(HANDLE, HMODULE, LPSTR, DWORD);
    using EnumProcessModulesFn = BOOL(WINAPI*)(HANDLE, HMODULE*, DWORD, LPDWORD);
    using EnumProcessesFn = BOOL(WINAPI*)(DWORD*, DWORD, DWORD*);
    using GetModuleInformationFn = BOOL(WINAPI*)(HANDLE, HMODULE, void*, DWORD);
    using CreateSnapshotFn = HANDLE(WINAPI*)(DWORD, DWORD);
    using WalkFn = BOOL(WINAPI*)(HANDLE, void*);

    CModuleOwner m_psapi;
    GetModuleFileNameExFn m_getModuleFileNameEx;
    EnumProcessModulesFn m_enumProcessModules;
    EnumProcessesFn m_enumProcesses;
    GetModuleInformationFn m_getModuleInformation;

    CModuleOwner m_kernel;
    CreateSnapshotFn m_createSnapshot;
    WalkFn m_process32First;
    WalkFn m_process32Next;
    WalkFn m_module32First;
    WalkFn m_module32Next;

    Provider m_provider;
    DWORD m_lastError;
};
