#pragma once

#include <windows.h>

#include <functional>

// Runs work on a thread of its own while the window thread stays responsive: the
// top-level window of owner is disabled meanwhile (nothing of it can be pressed) and
// the program's windows show the wait cursor. Returns once work has ended; what work
// throws is thrown here.
void RunWhileBusy(HWND owner, const std::function<void()>& work);

// Whether the program's windows show the wait cursor now.
bool WaitCursorShown();
