// kwzcli: the command-line front end over the engines, for unattended use and
// scripted checks. It prints what the program would show in message boxes, and its
// exit code says whether the operation succeeded.
//   kwzcli [--program-dir DIR] [--answer ok|cancel] COMMAND ARGS...
#include "platform/MessageBox.h"
#include "platform/ProgramDir.h"
#include "tools/kwzcli/CliCommand.h"
#include "tools/kwzcli/CliHelp.h"
#include "store/DbException.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

namespace {

int g_answer = IDOK;

int PrintBox(HWND, const char* text, const char* caption, UINT type)
{
    CliPrintLine(std::string("[") + (caption ? caption : "") + "] " + (text ? text : ""));
    UINT buttons = type & MB_TYPEMASK;
    if (g_answer == IDCANCEL && (buttons == MB_OKCANCEL || buttons == MB_YESNOCANCEL || buttons == MB_RETRYCANCEL))
        return IDCANCEL;
    if (g_answer == IDCANCEL && buttons == MB_YESNO)
        return IDNO;
    if (buttons == MB_YESNO || buttons == MB_YESNOCANCEL)
        return IDYES;
    return IDOK;
}

// The demo installation: the folder of the program when it holds the settings file,
// else "install" beside the tools folder of the build tree.
std::string DefaultProgramDir()
{
    char module[MAX_PATH];
    if (!ProgramDirFromModule(module, sizeof(module)))
        return std::string();
    std::string dir(module);
    if (GetFileAttributesA((dir + "\\KWZMain.ini").c_str()) != INVALID_FILE_ATTRIBUTES)
        return dir;
    size_t slash = dir.find_last_of('\\');
    return (slash == std::string::npos ? dir : dir.substr(0, slash)) + "\\install";
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string programDir = DefaultProgramDir();
    while (!args.empty() && args[0].compare(0, 1, "-") == 0)
    {
        if (IsHelpRequest(args[0]))
        {
            // "kwzcli --help COMMAND" is the command's help.
            const CCliCommand* command = args.size() > 1 ? CCliCommand::Find(args[1]) : nullptr;
            if (args.size() > 1 && !command)
                return CliUsageError("unknown command '" + args[1] + "'");
            CliPrint(command ? CommandHelpText(*command) : OverviewHelpText());
            return CliSucceeded;
        }
        if (args[0] != "--program-dir" && args[0] != "--answer")
            return CliUsageError("unknown option '" + args[0] + "'");
        if (args.size() < 2)
            return CliUsageError(args[0] + " needs a value");
        if (args[0] == "--program-dir")
            programDir = args[1];
        else if (args[1] == "ok" || args[1] == "cancel")
            g_answer = args[1] == "ok" ? IDOK : IDCANCEL;
        else
            return CliUsageError("--answer takes ok or cancel, not '" + args[1] + "'");
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty())
        return CliUsageError("no command given");
    const CCliCommand* command = CCliCommand::Find(args[0]);
    if (!command)
        return CliUsageError("unknown command '" + args[0] + "'");
    args.erase(args.begin());
    if (std::any_of(args.begin(), args.end(), IsHelpRequest))
    {
        CliPrint(CommandHelpText(*command));
        return CliSucceeded;
    }
    if (!SetProgramDir(programDir.c_str()))
    {
        std::fprintf(stderr, "kwzcli: installation folder path too long\n");
        return CliUsage;
    }
    SetMessageBoxHandler(PrintBox);
    // A command that meets what it did not expect fails with a line, never a terminate.
    try
    {
        return command->Run(args);
    }
    catch (const CDbException& failure)
    {
        std::fprintf(stderr, "kwzcli: %s: %s\n", command->Name(), failure.Message());
    }
    catch (const std::exception& failure)
    {
        std::fprintf(stderr, "kwzcli: %s: %s\n", command->Name(), failure.what());
    }
    catch (...)
    {
        std::fprintf(stderr, "kwzcli: %s: unexpected failure\n", command->Name());
    }
    return CliFailed;
}
