#include "tools/kwzcli/CliHelp.h"

#include <algorithm>

namespace {

const char* const Synopsis = "usage: kwzcli [--program-dir DIR] [--answer ok|cancel] COMMAND ARGS...\n"
                             "       kwzcli --help | kwzcli COMMAND --help\n";

const char* const GlobalOptions =
    "options:\n"
    "  --program-dir DIR     the installation to work on (default: the demo installation)\n"
    "  --answer ok|cancel    how questions are answered (default: ok, or yes)\n"
    "  --help, -h            this text; after a command, that command's text\n";

const char* const ExitCodes = "exit codes:\n"
                              "  0  the operation succeeded (and every --help)\n"
                              "  1  the operation ran and failed, or left something undone\n"
                              "  2  usage error: unknown command or option, missing or bad argument\n";

// Each line of a multi-line text indented by two blanks.
std::string Indented(const char* text)
{
    std::string out;
    std::string line;
    for (const char* p = text; *p; ++p)
    {
        if (*p == '\n')
        {
            out += "  " + line + "\n";
            line.clear();
        }
        else
            line += *p;
    }
    if (!line.empty())
        out += "  " + line + "\n";
    return out;
}

}  // namespace

std::string OverviewHelpText()
{
    std::string text = Synopsis;
    text += "\nThe engines of the program without its window. Messages the window would show\n"
            "in boxes are printed as \"[caption] text\".\n\n";
    text += GlobalOptions;
    text += "\ncommands:\n";
    size_t width = 0;
    for (const CCliCommand* command : CCliCommand::All())
        width = std::max(width, std::string(command->Name()).size());
    for (const CCliCommand* command : CCliCommand::All())
    {
        std::string name = command->Name();
        text += "  " + name + std::string(width - name.size() + 2, ' ') + command->Help().summary + "\n";
    }
    text += "\n";
    text += ExitCodes;
    return text;
}

std::string CommandHelpText(const CCliCommand& command)
{
    const CliHelp& help = command.Help();
    std::string text = "usage: kwzcli [options] " + command.Usage() + "\n\n";
    text += std::string(help.summary) + "\n\n";
    text += "arguments:\n";
    text += *help.arguments ? Indented(help.arguments) : std::string("  none\n");
    text += "\nchanges on the machine:\n";
    text += Indented(help.changes);
    text += "\n";
    text += ExitCodes;
    return text;
}

bool IsHelpRequest(const std::string& arg)
{
    return arg == "--help" || arg == "-h";
}
