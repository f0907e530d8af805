#pragma once

#include "ui/UiTexts.h"

#include <windows.h>
#include <oaidl.h>

// The window class named after the WebBrowser control's class id, so a dialog template
// can place the control like any other: the window embeds the control through our
// control site, and paints a plain notice when the control cannot be created.
const char BrowserHostClassName[] = "{8856F961-340A-11D0-A96B-00C04FD705A2}";

// Registers the class once per process (idempotent).
bool RegisterBrowserHostClass();

// The embedded control's dispatch interface (AddRef'd), or null when the host holds none.
IDispatch* BrowserHostDispatch(HWND host);

// Whether the host embeds a live control (false: it shows the plain notice).
bool BrowserHostIsLive(HWND host);
