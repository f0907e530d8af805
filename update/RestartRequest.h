#pragma once

// The restart an apply may ask for ("restart after applying" checked). Ending the
// main window and starting the new instance are the program's business, not the
// pages': the program installs what a restart does, the way it installs the header
// commands.
using RestartHook = void (*)();
void SetRestartHook(RestartHook hook);

// Asks for the restart; false (and nothing happens) when no hook is installed.
bool RequestRestart();
