#pragma once

#include <string>

// A copy of the demo installation with the freshly built program, in the working
// folder under the given name (anything there before is removed). Its absolute path.
std::string MakeSandboxInstallation(const std::string& name);
