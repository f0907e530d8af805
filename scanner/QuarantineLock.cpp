#include "scanner/QuarantineLock.h"

#include <windows.h>

#include <cstdio>

namespace {

// The folder's name in any spelling of case and separator names the same lock; a
// mutex name may not hold a backslash, so the folder goes in as a hash.
std::string LockName(const std::string& folder)
{
    std::string key = folder;
    for (char& c : key)
        c = c == '/' ? '\\' : c;
    while (key.size() > 3 && key.back() == '\\')
        key.pop_back();
    if (!key.empty())
        CharUpperBuffA(&key[0], static_cast<DWORD>(key.size()));
    unsigned long long hash = 14695981039346656037ULL;
    for (unsigned char c : key)
        hash = (hash ^ c) * 1099511628211ULL;
    char name[64];
    std::snprintf(name, sizeof(name), "KWZQuarantine-%016llx", hash);
    return name;
}

}  // namespace

CQuarantineLock::CQuarantineLock(const std::string& folder, unsigned long timeoutMs)
{
    m_mutex.Reset(CreateMutexA(nullptr, FALSE, LockName(folder).c_str()));
    if (!m_mutex)
        return;
    DWORD waited = WaitForSingleObject(m_mutex.Get(), timeoutMs);
    m_held = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
}

CQuarantineLock::~CQuarantineLock()
{
    if (m_held)
        ReleaseMutex(m_mutex.Get());
}
