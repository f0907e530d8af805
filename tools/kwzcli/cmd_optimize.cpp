// kwzcli optimize, restore, export-key, os-version: the optimization engine without
// its dialogs. Step labels and log lines are printed as they come.
#include "optimizer/ExportKey.h"
#include "optimizer/Optimizer.h"
#include "optimizer/OptimizerTexts.h"
#include "optimizer/OsVersionCode.h"
#include "optimizer/RestoreWork.h"
#include "tools/kwzcli/CliCommand.h"

#include <windows.h>

#include <string>

namespace {

class CConsoleProgress : public IOptimizeProgress
{
public:
    void SetBarPosition(int) override {}
    void ShowStep(int label, const std::string& text) override
    {
        CliPrintLine("[" + std::to_string(label) + "] " + text);
    }
    // The box shows the whole log; the console prints what is new.
    void ShowLog(const std::string& logText) override
    {
        if (logText.size() > m_printed)
            CliPrint(logText.substr(m_printed));
        m_printed = logText.size();
    }
    void Navigate(const std::string&) override {}

private:
    size_t m_printed = 0;
};

bool IsDigitString(const std::string& text, size_t length)
{
    if (text.size() != length)
        return false;
    for (char c : text)
        if (c != '0' && c != '1')
            return false;
    return true;
}

int RunOptimize(const std::vector<std::string>& args)
{
    const CCliCommand& self = *CCliCommand::Find("optimize");
    OptimizeRunParams params;
    params.items = "10001111011";  // the page's default ticks
    params.options = "000000";
    for (size_t i = 0; i < args.size(); i += 2)
    {
        if (args[i] != "--items" && args[i] != "--options")
            return CliUsageError(self, "unknown argument '" + args[i] + "'");
        if (i + 1 >= args.size())
            return CliUsageError(self, args[i] + " needs a value");
        if (args[i] == "--items" && IsDigitString(args[i + 1], 11))
            params.items = args[i + 1];
        else if (args[i] == "--options" && IsDigitString(args[i + 1], 6))
            params.options = args[i + 1];
        else
            return CliUsageError(self, args[i] + " takes " + (args[i] == "--items" ? "11" : "6") +
                                           " digits 0 or 1, not '" + args[i + 1] + "'");
    }
    CConsoleProgress progress;
    params.progress = &progress;
    COptimizer optimizer;
    int result = optimizer.Run(params);
    CliPrintLine(result == 1 ? RunStoppedText : RunDoneText);
    return result;
}

class CBarPrinter : public IProgressBar
{
public:
    void SetBarPosition(int position) override { CliPrintLine("bar " + std::to_string(position)); }
};

void PrintDifferences(const std::vector<RestoreDifference>& differences)
{
    for (const RestoreDifference& difference : differences)
        CliPrintLine(DifferenceLine(difference));
}

int RunRestore(const std::vector<std::string>& args)
{
    const CCliCommand& self = *CCliCommand::Find("restore");
    if (args.size() > 1 || (args.size() == 1 && args[0] != "--check"))
        return CliUsageError(self,
                             args.size() > 1 ? "takes at most one argument" : "unknown argument '" + args[0] + "'");
    if (!args.empty())
    {
        COptimizer optimizer;
        if (optimizer.CheckBackup() != 0)
            return CliFailed;
        PrintDifferences(optimizer.RestoreDifferences());
        return optimizer.RestoreDifferences().empty() ? CliSucceeded : CliFailed;
    }
    CBarPrinter bar;
    int stop = 0;
    std::vector<RestoreDifference> differences;
    if (!PerformRestore(&bar, stop, nullptr, &differences))
        return CliFailed;
    PrintDifferences(differences);
    return differences.empty() ? CliSucceeded : CliFailed;
}

// The export goes to a file beside OUTFILE that replaces it only once it holds a key,
// so a failed export never leaves a part, nor keys of an earlier one, in OUTFILE.
int RunExportKey(const std::vector<std::string>& args)
{
    if (args.size() != 3)
        return CliUsageError(*CCliCommand::Find("export-key"),
                             "takes three arguments, not " + std::to_string(args.size()));
    const std::string& out = args[2];
    std::string part = out + "." + std::to_string(GetCurrentProcessId()) + ".part";
    DeleteFileA(part.c_str());
    int leftOut = ExportKey(args[0].c_str(), args[1].c_str(), part.c_str());
    WIN32_FILE_ATTRIBUTE_DATA written = {};
    bool holdsKey = leftOut != ExportFailed && GetFileAttributesExA(part.c_str(), GetFileExInfoStandard, &written) &&
                    (written.nFileSizeHigh != 0 || written.nFileSizeLow > sizeof(RegExportHeader) - 1);
    if (!holdsKey || !MoveFileExA(part.c_str(), out.c_str(), MOVEFILE_REPLACE_EXISTING))
    {
        DeleteFileA(part.c_str());
        CliPrintLine(leftOut == ExportFailed
                         ? "could not write " + out
                         : std::string("nothing exported: no such root or key, or it cannot be read"));
        return CliFailed;
    }
    if (leftOut > 0)
        CliPrintLine("left out " + std::to_string(leftOut) + " keys and values whose names hold a line break");
    return CliSucceeded;
}

int RunOsVersion(const std::vector<std::string>& args)
{
    if (!args.empty())
        return CliUsageError(*CCliCommand::Find("os-version"), "takes no arguments");
    int code = GetOsVersionCode();
    CliPrintLine(std::to_string(code));
    return code == OsCodeUnknown ? 1 : 0;
}

const CCliCommand
    g_optimize("optimize",
               {"[--items 11-DIGITS] [--options 6-DIGITS]", "run the system optimization as the optimization page does",
                "--items 11-DIGITS   the page's eleven item ticks, 0 or 1 each (default 10001111011)\n"
                "--options 6-DIGITS  the options dialog's six answers, 0 or 1 each (default 000000)",
                "first backs up into <DIR>\\SystemBackup (registry exports, the service start types,\n"
                "once the five full hives, the wallpaper); then sets service start types, changes the\n"
                "listed registry values, cleans traces of use (URL history, typed addresses, run list,\n"
                "recent documents, player lists, the temporary folder, the recycle bin, Prefetch files),\n"
                "removes unwanted start-up entries (backed up) and records the run in\n"
                "<DIR>\\db\\VellmarOpti.xdb; exit 1 when it stopped or its record was not stored"},
               RunOptimize);
const CCliCommand g_restore("restore",
                            {"[--check]", "put back the state recorded before the first optimization",
                             "--check  change nothing: compare the registry and the service start types with the\n"
                             "         oldest backup and print what a restore would change",
                             "imports the backed-up registry export with regedit.exe (the listed keys are deleted\n"
                             "first), sets the service start types back and puts the start-up entries back, then\n"
                             "compares with the backup: each remaining difference is printed as a line (key, value,\n"
                             "expected, found; tab-separated) and written to <DIR>\\SystemBackup\\RestoreCheck.txt;\n"
                             "exit 1 when it did not run to its end or differences remain. With --check nothing is\n"
                             "changed: exit 0 when nothing differs, 1 when something does or no backup is usable"},
                            RunRestore);
const CCliCommand g_exportKey("export-key",
                              {"ROOTNAME PATH OUTFILE", "export a registry key and its sub-keys in the REGEDIT4 format",
                               "ROOTNAME  the root key's name, e.g. HKEY_CURRENT_USER\n"
                               "PATH      the key below the root\n"
                               "OUTFILE   the file to write (replaced when it exists)",
                               "writes OUTFILE; the registry is only read. Exit 1 when no key was written (an\n"
                               "unknown root, a missing key): OUTFILE is then left as it was"},
                              RunExportKey);
const CCliCommand g_osVersion("os-version",
                              {"", "print the Windows version code the optimizer works with", "", "nothing"},
                              RunOsVersion);

}  // namespace
