#pragma once

#include <windows.h>

#include <tlhelp32.h>

#include <functional>

// Ends the first process, in snapshot order, for which matches is true, with exit
// code 0xFFFFFFFF, then waits 100 ms. The search stops at the first match even when
// that process cannot be opened or ended. False when nothing matched; every failure
// is silent.
bool TerminateFirstProcess(const std::function<bool(const PROCESSENTRY32& entry)>& matches);
