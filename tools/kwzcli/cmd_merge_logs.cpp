// kwzcli merge-logs: the start-up merge of the live-update logs into the update history.
#include "platform/FileExists.h"
#include "platform/ProgramDir.h"
#include "tools/kwzcli/CliCommand.h"
#include "update/MergeUpdateLogs.h"

#include <string>

namespace {

int RunMergeLogs(const std::vector<std::string>& args)
{
    if (!args.empty())
        return CliUsageError(*CCliCommand::Find("merge-logs"), "takes no arguments");
    const std::string logs[] = {std::string(ProgramDir) + "\\db\\DBLog.bin", std::string(ProgramDir) + "\\ProgLog.bin"};
    MergeUpdateLogs();
    // A log still present afterwards waits for the next start.
    int left = 0;
    for (const std::string& log : logs)
        if (FileExists(log.c_str()))
        {
            CliPrintLine("kept\t" + log);
            ++left;
        }
    return left == 0 ? 0 : 1;
}

const CCliCommand g_mergeLogs("merge-logs",
                              {"", "merge the live-update logs into the update history, as the program's start does",
                               "",
                               "adds rows to the update history in <DIR>\\db\\conf.xdb and deletes the merged logs\n"
                               "<DIR>\\db\\DBLog.bin and <DIR>\\ProgLog.bin; exit 1 when a log had to be kept"},
                              RunMergeLogs);

}  // namespace
