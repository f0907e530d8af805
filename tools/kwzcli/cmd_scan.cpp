// kwzcli scan, cure and history: the malware scanner engine without its dialog.
//   scan                      one line per signature row tested, then the found items
//   cure [--yes] [INPUT_NO...] scan, then cure the given items (or all found); without
//                             --yes the warning before the cure is answered with Cancel
//   history                   the rows of the cure history in "conf.xdb"
#include "platform/MessageBox.h"
#include "platform/ProgramDir.h"
#include "scanner/MalwareScanner.h"
#include "scanner/SealedDatabase.h"
#include "store/DbException.h"
#include "tools/kwzcli/CliCommand.h"

#include <windows.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

std::string Field(const char* text)
{
    return text ? text : "";
}

// Runs one scan to its end, printing every row; null when no scan ran.
std::shared_ptr<CFoundItemList> RunScan(CMalwareScanner& engine)
{
    std::shared_ptr<CFoundItemList> list;
    bool started = engine.StartScan(
        [](const char* name, const char* type, const char* grade, int percent, bool found) {
            if (name || type || grade)
                CliPrintLine(std::to_string(percent) + "%\t" + (found ? "found" : "-") + "\t" + Field(name) + "\t" +
                             Field(type) + "\t" + Field(grade));
            return 0;
        },
        list);
    if (!started)
        return nullptr;
    engine.WaitForWorker();
    return list;
}

void PrintFound(const CFoundItemList& list)
{
    std::vector<FoundItem> items = list.Snapshot();
    CliPrintLine("found " + std::to_string(items.size()));
    for (size_t i = 0; i < items.size(); ++i)
        CliPrintLine("  [" + std::to_string(i) + "] input_no " + std::to_string(items[i].inputNo));
}

int RunScanCommand(const std::vector<std::string>& args)
{
    if (!args.empty())
        return CliUsageError(*CCliCommand::Find("scan"), "takes no arguments");
    CMalwareScanner engine;
    std::shared_ptr<CFoundItemList> list = RunScan(engine);
    if (!list)
        return 1;
    PrintFound(*list);
    return 0;
}

int RunCureCommand(const std::vector<std::string>& args)
{
    bool yes = false;
    std::set<int> wanted;
    for (const std::string& arg : args)
    {
        char* end = nullptr;
        long number = std::strtol(arg.c_str(), &end, 10);
        if (arg == "--yes")
            yes = true;
        else if (!arg.empty() && end && *end == '\0')
            wanted.insert(static_cast<int>(number));
        else
            return CliUsageError(*CCliCommand::Find("cure"), "unknown argument '" + arg + "'");
    }

    CMalwareScanner engine;
    std::shared_ptr<CFoundItemList> list = RunScan(engine);
    if (!list)
        return 1;
    PrintFound(*list);
    bool any = false;
    for (size_t i = 0; i < list->Size(); ++i)
    {
        bool selected = wanted.empty() || wanted.count(list->At(i).inputNo) > 0;
        list->SetSelected(i, selected);
        any = any || selected;
    }
    if (!any)
    {
        CliPrintLine("nothing to cure");
        return 1;
    }

    // The warning before the cure is answered by --yes; every other box as usual.
    MessageBoxHandler previous;
    previous = SetMessageBoxHandler([&previous, yes](HWND owner, const char* text, const char* caption, UINT type) {
        int answer = previous ? previous(owner, text, caption, type) : IDOK;
        if ((type & MB_TYPEMASK) == MB_OKCANCEL)
            return yes ? IDOK : IDCANCEL;
        return answer;
    });
    int failed = 0;
    std::vector<FoundItem> items = list->Snapshot();
    bool started = engine.StartCure(list, [&failed, &items](int index, int result) {
        if (index < 0)
            return;
        int inputNo = index < static_cast<int>(items.size()) ? items[index].inputNo : -1;
        CliPrintLine("cured [" + std::to_string(index) + "] input_no " + std::to_string(inputNo) + " result " +
                     std::to_string(result));
        failed += result != 0 ? 1 : 0;
    });
    if (started)
        engine.WaitForWorker();
    SetMessageBoxHandler(previous);
    if (!started)
    {
        CliPrintLine("cure not started");
        return 1;
    }
    // A file gone for good is a cure left undone.
    if (engine.UnkeptFiles() > 0)
        CliPrintLine("deleted without a kept copy in the quarantine: " + std::to_string(engine.UnkeptFiles()) +
                     " files");
    return failed == 0 && engine.UnkeptFiles() == 0 ? 0 : 1;
}

int RunHistoryCommand(const std::vector<std::string>& args)
{
    if (!args.empty())
        return CliUsageError(*CCliCommand::Find("history"), "takes no arguments");
    std::string copy;
    int rc = 0;
    try
    {
        CSealedDatabase conf(std::string(ProgramDir) + "\\DB\\conf.xdb");
        copy = conf.TempPath();
        CliPrintLine("id\tresult\tdate_time");
        for (CDbQuery row =
                 conf.Connection().ExecuteQuery("SELECT id, result, date_time FROM healed_history ORDER BY id;");
             !row.IsEof(); row.NextRow())
            CliPrintLine(Field(row.FieldString(0)) + "\t" + Field(row.FieldString(1)) + "\t" +
                         Field(row.FieldString(2)));
    }
    catch (const CDbException& e)
    {
        CliPrintLine(std::string("history: ") + e.Message());
        rc = 1;
    }
    if (!copy.empty())
        DeleteFileA(copy.c_str());
    return rc;
}

const CCliCommand g_scan("scan",
                         {"", "scan for the signatures of the installation's databases; print each and what was found",
                          "", "nothing (signature files and conf.xdb are read through temporary copies)"},
                         RunScanCommand);
const CCliCommand g_cure("cure",
                         {"[--yes] [INPUT_NO...]", "scan, then cure the given items, or every item found",
                          "--yes     answer the warning before the cure with OK (without it the cure is cancelled)\n"
                          "INPUT_NO  the signature number of an item to cure (several may be given)",
                          "ends the Internet Explorer processes and those that hold a file to remove; deletes the\n"
                          "items' registry keys and values and their files and folders (each file first sealed into\n"
                          "<DIR>\\SystemBackup\\Quarantine, see the quarantine command), unregisters their class\n"
                          "libraries, and records the cure in the history in <DIR>\\db\\conf.xdb; exit 1 when\n"
                          "an item's cure failed, nothing was cured, or a file was deleted without a kept copy"},
                         RunCureCommand);
const CCliCommand
    g_history("history", {"", "print the cure history (input_no, result, day) of <DIR>\\db\\conf.xdb", "", "nothing"},
              RunHistoryCommand);

}  // namespace
