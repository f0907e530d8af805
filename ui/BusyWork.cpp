#include "ui/BusyWork.h"

#include "platform/HandleOwner.h"
#include "platform/MessagePump.h"
#include "ui/DisabledTopWindow.h"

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
    CDisabledTopWindow disabled(owner);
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
    if (failure)
        std::rethrow_exception(failure);
}
