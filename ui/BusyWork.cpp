#include "ui/BusyWork.h"

#include "platform/HandleOwner.h"
#include "platform/MessagePump.h"

#include <exception>
#include <thread>

namespace {
int g_busy;  // window thread only
}  // namespace

bool WaitCursorShown()
{
    return g_busy > 0;
}

void RunWhileBusy(HWND owner, const std::function<void()>& work)
{
    HWND root = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
    bool reenable = root && IsWindowEnabled(root);
    if (reenable)
        EnableWindow(root, FALSE);
    ++g_busy;
    HCURSOR previous = SetCursor(LoadCursorA(nullptr, IDC_WAIT));

    std::exception_ptr failure;
    CHandleOwner done(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    std::thread worker([&] {
        try
        {
            work();
        }
        catch (...)
        {
            failure = std::current_exception();
        }
        SetEvent(done.Get());
    });
    if (done.Get())
        WaitPumping(done.Get());
    worker.join();

    --g_busy;
    SetCursor(previous);
    if (reenable)
    {
        EnableWindow(root, TRUE);
        SetActiveWindow(root);
    }
    if (failure)
        std::rethrow_exception(failure);
}
