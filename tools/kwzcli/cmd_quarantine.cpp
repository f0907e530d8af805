// kwzcli quarantine list | restore N | purge [--older-than DAYS]: the copies the cure
// kept of the files it deleted.
#include "platform/FileExists.h"
#include "platform/ProgramDir.h"
#include "scanner/Quarantine.h"
#include "store/InstallSettings.h"
#include "tools/kwzcli/CliCommand.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A whole non-negative decimal number, or -1.
long WholeNumber(const std::string& text)
{
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::strtol(text.c_str(), nullptr, 10);
}

std::string EntryLine(const QuarantineEntry& entry)
{
    return std::to_string(entry.number) + "\t" + entry.quarantined + "\t" + std::to_string(entry.inputNo) + "\t" +
           std::to_string(entry.size) + "\t" + entry.fileTime + "\t" + entry.path;
}

int Failed(const CQuarantine& quarantine, CQuarantine::Result result)
{
    std::fprintf(stderr, "kwzcli quarantine: %s\n", quarantine.Describe(result).c_str());
    return CliFailed;
}

// Every form works on an installation's quarantine only.
bool IsInstallation()
{
    if (ProgramDir[0] && FileExists((std::string(ProgramDir) + "\\" + InstallSettingsFileName).c_str()))
        return true;
    std::fprintf(stderr, "kwzcli quarantine: %s is not an installation (no %s there)\n", ProgramDir,
                 InstallSettingsFileName);
    return false;
}

int List()
{
    if (!IsInstallation())
        return CliFailed;
    CQuarantine quarantine;
    // Housekeeping first: what a crash left is put back or named below.
    std::vector<std::string> unreadable;
    CQuarantine::Result result = quarantine.Tidy(unreadable);
    std::vector<QuarantineEntry> entries;
    if (result == CQuarantine::Done)
        result = quarantine.List(entries);
    if (result != CQuarantine::Done)
        return Failed(quarantine, result);
    CliPrintLine("number\tquarantined\tinput_no\tsize\tfile_time\tpath");
    for (const QuarantineEntry& entry : entries)
        CliPrintLine(EntryLine(entry));
    CliPrintLine(std::to_string(entries.size()) + " files");
    for (const std::string& aside : quarantine.SetAsideIndexes())
        CliPrintLine("an old index was set aside (damaged, or sealed with another key), kept as it is: " + aside);
    for (const std::string& container : unreadable)
        CliPrintLine("a kept copy no entry names does not read (damaged, or sealed with another key), kept as it "
                     "is: " +
                     container);
    return CliSucceeded;
}

int Restore(int number)
{
    if (!IsInstallation())
        return CliFailed;
    CQuarantine quarantine;
    QuarantineEntry restored;
    CQuarantine::Result result = quarantine.Restore(number, restored);
    if (result != CQuarantine::Done)
        return Failed(quarantine, result);
    CliPrintLine("restored\t" + restored.path);
    return CliSucceeded;
}

int Purge(int days)
{
    if (!IsInstallation())
        return CliFailed;
    CQuarantine quarantine;
    std::vector<QuarantineEntry> removed;
    CQuarantine::Result result = quarantine.Purge(days, removed);
    if (result != CQuarantine::Done)
        return Failed(quarantine, result);
    for (const QuarantineEntry& entry : removed)
        CliPrintLine("purged\t" + EntryLine(entry));
    CliPrintLine("purged " + std::to_string(removed.size()) + " files");
    return CliSucceeded;
}

int RunQuarantine(const std::vector<std::string>& args)
{
    const CCliCommand& self = *CCliCommand::Find("quarantine");
    if (args.empty())
        return CliUsageError(self, "needs list, restore or purge");
    if (args[0] == "list" && args.size() == 1)
        return List();
    if (args[0] == "restore" && args.size() == 2)
    {
        long number = WholeNumber(args[1]);
        if (number < 1)
            return CliUsageError(self, "restore takes an entry number of the list, not '" + args[1] + "'");
        return Restore(static_cast<int>(number));
    }
    if (args[0] == "purge" && args.size() == 1)
        return Purge(-1);
    if (args[0] == "purge" && args.size() == 3 && args[1] == "--older-than")
    {
        long days = WholeNumber(args[2]);
        if (days < 0)
            return CliUsageError(self, "--older-than takes a number of days, not '" + args[2] + "'");
        return Purge(static_cast<int>(days));
    }
    return CliUsageError(self, "unknown or incomplete form '" + args[0] + "'");
}

const CCliCommand
    g_quarantine("quarantine",
                 {"list | restore N | purge [--older-than DAYS]", "the copies the cure kept of the files it deleted",
                  "list                  every kept file: number, when kept, input_no, size, file time, path\n"
                  "restore N             put file number N back at its path and forget it\n"
                  "purge                 delete every kept copy\n"
                  "--older-than DAYS     with purge: only the copies kept at least DAYS days ago",
                  "list: deletes the quarantine's own left-over working files and puts a kept copy no\n"
                  "entry names back into the index. restore: writes the file back at its path (never over\n"
                  "a different file there, never through a folder that is a link) and removes its copy\n"
                  "from <DIR>\\SystemBackup\\Quarantine. purge: deletes copies there for good. An index\n"
                  "that does not read is set aside under a name of its own, never deleted, and a new one\n"
                  "is started; list names it. Exit 1 when <DIR> is not an installation"},
                 RunQuarantine);

}  // namespace
