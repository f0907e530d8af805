#include "platform/MessagePump.h"

namespace {

// A key for a window inside a dialog goes through the dialog's keyboard handling.
bool IsDialogKey(MSG& msg)
{
    if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST || !msg.hwnd)
        return false;
    HWND root = GetAncestor(msg.hwnd, GA_ROOT);
    char cls[16] = {};
    if (!root || !GetClassNameA(root, cls, sizeof cls) || lstrcmpA(cls, "#32770") != 0)
        return false;
    return IsDialogMessageA(root, &msg) != FALSE;
}

}  // namespace

void PumpWaitingMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        if (IsDialogKey(msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void WaitPumping(HANDLE handle)
{
    for (;;)
    {
        DWORD rc = MsgWaitForMultipleObjects(1, &handle, FALSE, INFINITE, QS_ALLINPUT);
        if (rc != WAIT_OBJECT_0 + 1)
            return;  // signalled, or a handle that cannot be waited on
        PumpWaitingMessages();
    }
}
