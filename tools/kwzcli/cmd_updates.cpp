// kwzcli updates: the rows of the malware page's update list, tab-separated, in the
// list's column order (date, count, size with its leading blank, status).
#include "tools/kwzcli/CliCommand.h"
#include "update/UpdateList.h"

#include <string>

namespace {

int RunUpdates(const std::vector<std::string>& args)
{
    if (!args.empty())
        return CliUsageError(*CCliCommand::Find("updates"), "takes no arguments");
    std::vector<UpdateRecord> records;
    bool read = ReadRecentUpdates(records);
    for (const UpdateRecord& record : records)
    {
        std::array<std::string, 4> columns = UpdateListColumns(record);
        CliPrintLine(columns[0] + "\t" + columns[1] + "\t" + columns[2] + "\t" + columns[3]);
    }
    return read ? 0 : 1;
}

const CCliCommand g_updates("updates",
                            {"", "print the rows of the malware page's update list (date, count, size, status)", "",
                             "nothing"},
                            RunUpdates);

}  // namespace
