#include "tools/kwzcli/CliCommand.h"

#include <cstdio>

namespace {

std::vector<const CCliCommand*>& Registry()
{
    static std::vector<const CCliCommand*> commands;
    return commands;
}

}  // namespace

CCliCommand::CCliCommand(const char* name, const CliHelp& help, CliHandler handler)
    : m_name(name), m_help(help), m_handler(handler)
{
    Registry().push_back(this);
}

std::string CCliCommand::Usage() const
{
    std::string usage = m_name;
    if (m_help.usage && *m_help.usage)
        usage += std::string(" ") + m_help.usage;
    return usage;
}

const std::vector<const CCliCommand*>& CCliCommand::All()
{
    return Registry();
}

const CCliCommand* CCliCommand::Find(const std::string& name)
{
    for (const CCliCommand* command : Registry())
        if (name == command->Name())
            return command;
    return nullptr;
}

void CliPrint(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void CliPrintLine(const std::string& text)
{
    CliPrint(text + "\n");
}

int CliUsageError(const std::string& reason)
{
    std::fprintf(stderr, "kwzcli: %s (see kwzcli --help)\n", reason.c_str());
    return CliUsage;
}

int CliUsageError(const CCliCommand& command, const std::string& reason)
{
    std::fprintf(stderr, "kwzcli %s: %s (usage: kwzcli %s; see kwzcli %s --help)\n", command.Name(), reason.c_str(),
                 command.Usage().c_str(), command.Name());
    return CliUsage;
}
