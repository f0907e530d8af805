#pragma once

#include <string>
#include <vector>

// A sub-command of kwzcli. Each cmd_*.cpp file defines its commands as static
// CCliCommand objects; main dispatches on the first argument.
using CliHandler = int (*)(const std::vector<std::string>& args);

// What `kwzcli COMMAND --help` says: every text is required, so that no command can
// be added without saying what it does to the machine.
struct CliHelp
{
    const char* usage;      // the arguments after the name, as in a usage line
    const char* summary;    // what the command does, one line
    const char* arguments;  // one line per argument or option; "" when it takes none
    const char* changes;    // what it changes on the machine (registry, services, files)
};

class CCliCommand
{
public:
    CCliCommand(const char* name, const CliHelp& help, CliHandler handler);

    const char* Name() const { return m_name; }
    const CliHelp& Help() const { return m_help; }
    // "NAME USAGE", as in the command list.
    std::string Usage() const;
    int Run(const std::vector<std::string>& args) const { return m_handler(args); }

    static const std::vector<const CCliCommand*>& All();
    static const CCliCommand* Find(const std::string& name);

private:
    const char* m_name;
    CliHelp m_help;
    CliHandler m_handler;
};

// Console output in the system code page, as the program's own texts are.
void CliPrint(const std::string& text);
void CliPrintLine(const std::string& text);

// A usage error: one line on the error output with the reason and where help is, exit 2.
int CliUsageError(const std::string& reason);
int CliUsageError(const CCliCommand& command, const std::string& reason);

// Exit codes every command shares.
enum CliExitCode
{
    CliSucceeded = 0,
    CliFailed = 1,
    CliUsage = 2
};
