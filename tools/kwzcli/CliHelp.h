#pragma once

#include "tools/kwzcli/CliCommand.h"

#include <string>

// The texts of `kwzcli --help` and `kwzcli COMMAND --help`, made from the command table.
std::string OverviewHelpText();
std::string CommandHelpText(const CCliCommand& command);

// True for the arguments that ask for help.
bool IsHelpRequest(const std::string& arg);
