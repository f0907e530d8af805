#pragma once

#include "ui/UiTexts.h"

#include <windows.h>

// The boundary of every window and dialog procedure: nothing thrown below may cross into
// the platform. What was caught is shown as the program's system error, once at a time
// (a box is modal: a fault that repeats on every paint must not stack boxes).
void ReportWindowException(HWND hwnd) noexcept;
