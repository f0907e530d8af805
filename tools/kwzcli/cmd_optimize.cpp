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
        if (i + 1 >= args.size())
            return CliUsageError(self);
        if (args[i] == "--items" && IsDigitString(args[i + 1], 11))
            params.items = args[i + 1];
        else if (args[i] == "--options" && IsDigitString(args[i + 1], 6))
            params.options = args[i + 1];
        else
            return CliUsageError(self);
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

int RunRestore(const std::vector<std::string>& args)
{
    if (!args.empty())
        return CliUsageError(*CCliCommand::Find("restore"));
    CBarPrinter bar;
    int stop = 0;
    return PerformRestore(&bar, stop, nullptr) ? 0 : 1;
}

int RunExportKey(const std::vector<std::string>& args)
{
    if (args.size() != 3)
        return CliUsageError(*CCliCommand::Find("export-key"));
    int leftOut = ExportKey(args[0].c_str(), args[1].c_str(), args[2].c_str());
    if (leftOut > 0)
        CliPrintLine("left out " + std::to_string(leftOut) + " keys and values whose names hold a line break");
    return GetFileAttributesA(args[2].c_str()) == INVALID_FILE_ATTRIBUTES ? 1 : 0;
}

int RunOsVersion(const std::vector<std::string>& args)
{
    if (!args.empty())
        return CliUsageError(*CCliCommand::Find("os-version"));
    int code = GetOsVersionCode();
    CliPrintLine(std::to_string(code));
    return code == OsCodeUnknown ? 1 : 0;
}

const CCliCommand g_optimize("optimize", "optimize [--items 11-DIGITS] [--options 6-DIGITS]", RunOptimize);
const CCliCommand g_restore("restore", "restore", RunRestore);
const CCliCommand g_exportKey("export-key", "export-key ROOTNAME PATH OUTFILE", RunExportKey);
const CCliCommand g_osVersion("os-version", "os-version", RunOsVersion);

}  // namespace
