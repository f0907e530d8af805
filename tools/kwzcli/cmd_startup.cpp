// kwzcli startup list|clean|restore: the start-up clean and its restore, and a preview
// of every entry with the verdict the clean would give it.
#include "platform/FileExists.h"
#include "startup/StartProgManager.h"
#include "tools/kwzcli/CliCommand.h"

#include <string>

namespace {

// A Run key of two registry views is shown with the view of the entry.
std::string Location(const StartupEntryReport& entry)
{
    return entry.view.empty() ? entry.location : entry.location + " (" + entry.view + "-bit)";
}

int List()
{
    CStartProgManager manager;
    std::vector<StartupEntryReport> entries;
    if (!manager.Preview(entries))
    {
        CliPrintLine("the start-up database could not be opened");
        return 1;
    }
    for (const StartupEntryReport& entry : entries)
    {
        std::string line = std::string(entry.remove ? "remove" : "keep") + "\t" + Location(entry) + "\t" + entry.name;
        if (entry.kind == StartupEntryReport::RunValue)
            line += "\t" + entry.data;
        CliPrintLine(line + "\t(" + entry.reason + ")");
    }
    CliPrintLine(std::to_string(entries.size()) + " entries");
    return 0;
}

int Clean()
{
    int examined = 0;
    int removed = 0;
    CStartProgManager manager;
    if (!manager.Clean(examined, removed))
    {
        CliPrintLine("the start-up database could not be opened");
        return 1;
    }
    for (const StartupEntryReport& entry : manager.KeptUnrestorable())
        CliPrintLine("kept\t" + Location(entry) + "\t" + entry.name + "\t" + entry.data + "\t(" + entry.reason + ")");
    CliPrintLine("examined " + std::to_string(examined) + " removed " + std::to_string(removed));
    return 0;
}

int Restore()
{
    std::string list = CStartProgManager::BackupListPath();
    if (!FileExists(list.c_str()))
    {
        CliPrintLine("nothing to restore");
        return 0;
    }
    CStartProgManager().Restore();
    // What could not be put back stays in the list.
    bool left = FileExists(list.c_str());
    CliPrintLine(left ? "restored; some entries stay in " + list : "restored");
    return left ? 1 : 0;
}

int RunStartup(const std::vector<std::string>& args)
{
    if (args.size() == 1 && args[0] == "list")
        return List();
    if (args.size() == 1 && args[0] == "clean")
        return Clean();
    if (args.size() == 1 && args[0] == "restore")
        return Restore();
    return CliUsageError(*CCliCommand::Find("startup"), args.empty() ? "needs list, clean or restore"
                                                                     : "unknown or incomplete form '" + args[0] + "'");
}

const CCliCommand g_startup("startup",
                            {"list|clean|restore", "the start-up clean, its restore, and a preview of its verdicts",
                             "list     every start-up entry with the verdict the clean would give it\n"
                             "clean    remove the unwanted start-up entries, as the optimization does\n"
                             "restore  put back what a clean removed",
                             "list: nothing. clean: removes Run values and Startup-folder files after backing them\n"
                             "up into <DIR>\\SystemBackup\\StartProg (with its StartProg.Dat). restore: writes them\n"
                             "back and deletes the backups it used; exit 1 when some stay in the list"},
                            RunStartup);

}  // namespace
