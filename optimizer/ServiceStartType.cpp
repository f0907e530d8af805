#include "optimizer/ServiceStartType.h"

#include "optimizer/ServiceHandle.h"

#include <windows.h>

namespace {

const DWORD ConfigBufferBytes = 2048;

// The manager and the service with all access, and the configuration in the fixed
// buffer (a larger one counts as a failure). Null when any step fails.
struct CConfiguredService
{
    explicit CConfiguredService(const char* serviceName)
        : manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS)),
          service(manager.Get() ? OpenServiceA(manager.Get(), serviceName, SERVICE_ALL_ACCESS) : nullptr)
    {
        DWORD needed = 0;
        queried = service.Get() && QueryServiceConfigA(service.Get(), Config(), ConfigBufferBytes, &needed);
    }
    QUERY_SERVICE_CONFIGA* Config() { return reinterpret_cast<QUERY_SERVICE_CONFIGA*>(buffer); }

    CServiceHandle manager;
    CServiceHandle service;
    alignas(QUERY_SERVICE_CONFIGA) unsigned char buffer[ConfigBufferBytes];
    bool queried;
};

}  // namespace

int GetServiceStartType(const char* serviceName)
{
    CConfiguredService target(serviceName);
    return target.queried ? static_cast<int>(target.Config()->dwStartType) : -1;
}

int SetServiceStartType(const char* serviceName, int startType)
{
    CConfiguredService target(serviceName);
    if (!target.queried)
        return -1;
    BOOL changed =
        ChangeServiceConfigA(target.service.Get(), SERVICE_NO_CHANGE, static_cast<DWORD>(startType), SERVICE_NO_CHANGE,
                             nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, target.Config()->lpDisplayName);
    return changed ? changed : -1;
}
