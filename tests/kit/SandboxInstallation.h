#pragma once

#include <string>

// What a sandbox installation holds besides the shipped installation's files.
struct SandboxOptions
{
    // The freshly built KWZMain.exe; off for tests that host the program's dialogs in
    // their own process and start the program only now and then (see AddProgram).
    bool program = true;
    // The shipped signature containers (db\vellmar*.xdb); off for tests that seal
    // signatures of their own into the sandbox.
    bool shippedSignatures = true;
};

// A copy of the shipped installation (sealed from data/ by the build, never run in) in the GUI tests' build folder
// under the given name (anything there before is removed), with a temp folder, and the screenshot folder made. Its
// absolute path.
std::string MakeSandboxInstallation(const std::string& name, const SandboxOptions& options = {});

// Puts the freshly built KWZMain.exe into a sandbox installation, over any older one.
// Its path.
std::string AddProgram(const std::string& dir);
