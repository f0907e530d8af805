#include "update/RestartRequest.h"

namespace {
RestartHook g_restart;
}

void SetRestartHook(RestartHook hook)
{
    g_restart = hook;
}

bool RequestRestart()
{
    if (!g_restart)
        return false;
    g_restart();
    return true;
}
