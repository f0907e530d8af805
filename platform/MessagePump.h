#pragma once

#include <windows.h>

// The message pump of work that runs on a window thread: what a modal loop does for
// the messages waiting now, dialog keys included (Esc and Enter reach the dialog that
// holds the focus, as they do in its own loop).
void PumpWaitingMessages();

// Waits for the handle while the thread's windows stay alive: they repaint, answer
// and take their dialog keys meanwhile.
void WaitPumping(HANDLE handle);
