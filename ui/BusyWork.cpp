#include "ui/BusyWork.h"

#include "platform/MessagePump.h"

#include <exception>
#include <thread>

namespace {
int g_busy;  // window thread only

class CEvent
{
public:
    CEvent() : m_handle(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
    ~CEvent()
    {
        if (m_handle)
            CloseHandle(m_handle);
    }
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;
    HANDLE Handle() const { return m_handle; }

private:
    HANDLE m_handle;
};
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
    CEvent done;
    std::thread worker([&] {
        try
        {
            work();
        }
        catch (...)
        {
            failure = std::current_exception();
        }
        SetEvent(done.Handle());
    });
    if (done.Handle())
        WaitPumping(done.Handle());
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
