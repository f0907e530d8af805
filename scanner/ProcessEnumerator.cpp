#include "scanner/ProcessEnumerator.h"

#include "platform/HandleOwner.h"

#include <tlhelp32.h>

#include <new>
#include <utility>

namespace {

const DWORD ListBufferBytes = 16384;

// The entries are read from buffers as the platform lays them out: 296 and 548 bytes
// on 32-bit Windows; pointer-sized members make them 304 and 568 on 64-bit.
#ifdef _WIN64
static_assert(sizeof(PROCESSENTRY32) == 304, "64-bit tool help process entry of 304 bytes");
static_assert(sizeof(MODULEENTRY32) == 568, "64-bit tool help module entry of 568 bytes");
#else
static_assert(sizeof(PROCESSENTRY32) == 296, "tool help process entry of 296 bytes");
static_assert(sizeof(MODULEENTRY32) == 548, "tool help module entry of 548 bytes");
#endif

struct ModuleInfo
{
    void* base;
    DWORD size;
    void* entry;
};

template <typename Fn> bool Resolve(HMODULE library, const char* name, Fn& out)
{
    out = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(library, name)));
    return out != nullptr;
}

template <typename T> bool NextItem(ReadableList<T>& list, T& out, DWORD& error)
{
    if (list.position >= list.items.size())
    {
        error = CProcessEnumerator::EndOfList;
        return false;
    }
    out = list.items[list.position++];
    error = CProcessEnumerator::Success;
    return true;
}

}  // namespace

CProcessEnumerator::CProcessEnumerator()
    : m_getModuleFileNameEx(nullptr), m_enumProcessModules(nullptr), m_enumProcesses(nullptr),
      m_getModuleInformation(nullptr), m_createSnapshot(nullptr), m_process32First(nullptr), m_process32Next(nullptr),
      m_module32First(nullptr), m_module32Next(nullptr), m_provider(NoProvider), m_lastError(Success)
{
}

CProcessEnumerator::~CProcessEnumerator()
{
    Close();
}

bool CProcessEnumerator::Init(bool preferProcessStatus)
{
    Close();
    m_lastError = NoLibrary;
    bool ready =
        preferProcessStatus ? (LoadProcessStatus() || LoadToolHelp()) : (LoadToolHelp() || LoadProcessStatus());
    if (ready)
        m_lastError = Success;
    return ready;
}

bool CProcessEnumerator::LoadProcessStatus()
{
    CModuleOwner library(LoadLibraryA("psapi.dll"));
    if (!library)
        return false;
    if (!Resolve(library.Get(), "GetModuleFileNameExA", m_getModuleFileNameEx) ||
        !Resolve(library.Get(), "EnumProcessModules", m_enumProcessModules) ||
        !Resolve(library.Get(), "EnumProcesses", m_enumProcesses) ||
        !Resolve(library.Get(), "GetModuleInformation", m_getModuleInformation))
    {
        m_lastError = MissingEntryPoint;
        return false;
    }
    m_psapi = std::move(library);
    m_provider = ProcessStatus;
    return true;
}

bool CProcessEnumerator::LoadToolHelp()
{
    CModuleOwner library(LoadLibraryA("kernel32.dll"));
    if (!library)
        return false;
    if (!Resolve(library.Get(), "CreateToolhelp32Snapshot", m_createSnapshot) ||
        !Resolve(library.Get(), "Process32First", m_process32First) ||
        !Resolve(library.Get(), "Process32Next", m_process32Next) ||
        !Resolve(library.Get(), "Module32First", m_module32First) ||
        !Resolve(library.Get(), "Module32Next", m_module32Next))
    {
        m_lastError = MissingEntryPoint;
        return false;
    }
    m_kernel = std::move(library);
    m_provider = ToolHelp;
    return true;
}

void CProcessEnumerator::Close()
{
    m_psapi.Reset();
    m_kernel.Reset();
    m_provider = NoProvider;
}

bool CProcessEnumerator::BuildProcessList(ProcessList& list)
{
    list.items.clear();
    list.position = 0;
    try
    {
        if (m_provider == ProcessStatus)
            return ProcessStatusList(list);
        if (m_provider == ToolHelp)
            return ToolHelpList(list);
        m_lastError = NoLibrary;
        return false;
    }
    catch (const std::bad_alloc&)
    {
        list.items.clear();
        m_lastError = OutOfMemory;
        return false;
    }
}

bool CProcessEnumerator::BuildModuleList(DWORD processId, ModuleList& list)
{
    list.items.clear();
    list.position = 0;
    try
    {
        if (m_provider == ProcessStatus)
            return ProcessStatusModules(processId, list);
        if (m_provider == ToolHelp)
            return ToolHelpModules(processId, list);
        m_lastError = NoLibrary;
        return false;
    }
    catch (const std::bad_alloc&)
    {
        list.items.clear();
        m_lastError = OutOfMemory;
        return false;
    }
}

bool CProcessEnumerator::ProcessStatusList(ProcessList& list)
{
    DWORD ids[ListBufferBytes / sizeof(DWORD)];
    DWORD used = 0;
    if (!m_enumProcesses(ids, sizeof(ids), &used))
    {
        m_lastError = CannotOpen;
        return false;
    }
    for (DWORD i = 0; i < used / sizeof(DWORD); ++i)
    {
        CHandleOwner process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, ids[i]));
        if (!process)
            continue;
        ProcessEntry entry{ids[i], "-"};
        HMODULE first = nullptr;
        DWORD needed = 0;
        if (m_enumProcessModules(process.Get(), &first, sizeof(first), &needed))
        {
            char path[MAX_PATH] = {};
            DWORD len = m_getModuleFileNameEx(process.Get(), first, path, MAX_PATH);
            entry.executable.assign(path, len < MAX_PATH ? len : MAX_PATH - 1);
        }
        process.Reset();
        list.items.push_back(entry);
    }
    m_lastError = Success;
    return true;
}

bool CProcessEnumerator::ToolHelpList(ProcessList& list)
{
    CFileHandleOwner snapshot(m_createSnapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot)
    {
        m_lastError = CannotOpen;
        return false;
    }
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = m_process32First(snapshot.Get(), &entry); more; more = m_process32Next(snapshot.Get(), &entry))
    {
        entry.szExeFile[MAX_PATH - 1] = '\0';
        list.items.push_back(ProcessEntry{entry.th32ProcessID, entry.szExeFile});
        entry.dwSize = sizeof(entry);
    }
    m_lastError = Success;
    return true;
}

bool CProcessEnumerator::ProcessStatusModules(DWORD processId, ModuleList& list)
{
    CHandleOwner process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId));
    if (!process)
    {
        m_lastError = CannotOpen;
        return false;
    }
    HMODULE modules[ListBufferBytes / sizeof(HMODULE)];
    DWORD needed = 0;
    if (!m_enumProcessModules(process.Get(), modules, sizeof(modules), &needed))
    {
        m_lastError = CannotOpen;
        return false;
    }
    DWORD count = needed / sizeof(HMODULE);
    if (count > ListBufferBytes / sizeof(HMODULE))
        count = ListBufferBytes / sizeof(HMODULE);
    for (DWORD i = 0; i < count; ++i)
    {
        char path[MAX_PATH] = {};
        DWORD len = m_getModuleFileNameEx(process.Get(), modules[i], path, MAX_PATH);
        ModuleInfo info = {};
        m_getModuleInformation(process.Get(), modules[i], &info, sizeof(info));
        if (len > 0)
            list.items.emplace_back(path, len < MAX_PATH ? len : MAX_PATH - 1);
    }
    m_lastError = Success;
    return true;
}

bool CProcessEnumerator::ToolHelpModules(DWORD processId, ModuleList& list)
{
    CFileHandleOwner snapshot(m_createSnapshot(TH32CS_SNAPMODULE, processId));
    if (!snapshot)
    {
        m_lastError = CannotOpen;
        return false;
    }
    MODULEENTRY32 entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = m_module32First(snapshot.Get(), &entry); more; more = m_module32Next(snapshot.Get(), &entry))
    {
        entry.szExePath[MAX_PATH - 1] = '\0';
        list.items.push_back(entry.szExePath);
        entry.dwSize = sizeof(entry);
    }
    m_lastError = Success;
    return true;
}

bool CProcessEnumerator::NextProcess(ProcessList& list, ProcessEntry& entry)
{
    return NextItem(list, entry, m_lastError);
}

bool CProcessEnumerator::NextModule(ModuleList& list, std::string& path)
{
    return NextItem(list, path, m_lastError);
}

bool CProcessEnumerator::SeekProcess(ProcessList& list, size_t position)
{
    if (position >= list.items.size())
    {
        m_lastError = BeyondEnd;
        return false;
    }
    list.position = position;
    m_lastError = Success;
    return true;
}
