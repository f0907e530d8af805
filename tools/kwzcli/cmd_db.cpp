// kwzcli db-check: whether every shipped container of the installation unseals.
#include "platform/ProgramDir.h"
#include "store/SealedContainer.h"
#include "tools/kwzcli/CliCommand.h"

#include <string>

namespace {

int RunDbCheck(const std::vector<std::string>& args)
{
    if (!args.empty())
        return CliUsageError(*CCliCommand::Find("db-check"), "takes no arguments");
    int bad = 0;
    for (const char* name : {"conf.xdb", "VellmarOpti.xdb", "vellmar01.xdb", "start_prog.xdb"})
    {
        std::string path = std::string(ProgramDir) + "\\db\\" + name;
        bool ok = ContainerReadable(path.c_str());
        CliPrintLine(std::string(name) + "\t" + (ok ? "ok" : "unreadable"));
        bad += ok ? 0 : 1;
    }
    return bad == 0 ? 0 : 1;
}

const CCliCommand g_dbCheck("db-check",
                            {"", "say whether every shipped database of the installation unseals", "",
                             "nothing (the containers are only read)"},
                            RunDbCheck);

}  // namespace
