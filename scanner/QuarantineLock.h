#pragma once

#include "platform/HandleOwner.h"

#include <string>

// One writer at a time for one quarantine folder, across processes: a named mutex
// held from the index's reading to its replacement. A holder that died leaves it
// free again (abandoned counts as taken).
class CQuarantineLock
{
public:
    // Waits at most timeoutMs for the folder's lock.
    CQuarantineLock(const std::string& folder, unsigned long timeoutMs);
    ~CQuarantineLock();
    CQuarantineLock(const CQuarantineLock&) = delete;
    CQuarantineLock& operator=(const CQuarantineLock&) = delete;

    bool Held() const { return m_held; }

private:
    CHandleOwner m_mutex;
    bool m_held = false;
};
