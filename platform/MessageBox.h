#pragma once

#include <windows.h>

#include <functional>

// Every message box of the system goes through here, so engine tests can record and
// answer boxes and the command-line tool can print them.
using MessageBoxHandler = std::function<int(HWND owner, const char* text, const char* caption, UINT type)>;

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type);

// Installs a handler (an empty one restores the real MessageBoxA); returns the previous one.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
