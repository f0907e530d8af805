#pragma once

#include <windows.h>

#include <string>

// Input through the display itself, as a user gives it: the X server's own pointer and
// keyboard (xdotool's test extension), not messages posted to a window. A window
// manager sees it too, and a disabled window ignores it as it would a user.
namespace realinput {

// Runs xdotool with these arguments and waits for it; false when it did not run or failed.
bool XdoTool(const std::string& arguments);

// Presses the left button at from, moves to to in steps and lets go.
bool Drag(POINT from, POINT to, int steps = 8);
// A left click at the point (screen coordinates).
bool Click(POINT at);
// Presses and releases a key (an X key name: Return, Escape, Tab, space, ...) for the
// window that has the focus.
bool Key(const char* name);

// Brings a top-level window to the front with the keyboard focus, through the window
// manager; true once the program says it is the foreground window.
bool Activate(HWND window);
// A key for window: activates it, then presses the key.
bool KeyTo(HWND window, const char* name);
// A left click in the middle of a window (a control of a dialog).
bool ClickOn(HWND window);

}  // namespace realinput
