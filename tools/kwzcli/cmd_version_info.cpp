// kwzcli version-info PATH: the file version and the four strings of a version resource.
#include "startup/FileVersionInfo.h"
#include "tools/kwzcli/CliCommand.h"

#include <string>

namespace {

int RunVersionInfo(const std::vector<std::string>& args)
{
    const CCliCommand& self = *CCliCommand::Find("version-info");
    if (args.size() != 1)
        return CliUsageError(self, "takes one PATH, not " + std::to_string(args.size()) + " arguments");
    if (args[0].compare(0, 2, "--") == 0)
        return CliUsageError(self, "unknown option '" + args[0] + "'");
    CFileVersionInfo info(args[0]);
    bool loaded = info.Load();
    std::string version, company, description, copyright, product;
    info.GetFileVersion(version);
    info.GetCompanyName(company);
    info.GetFileDescription(description);
    info.GetLegalCopyright(copyright);
    info.GetProductName(product);
    CliPrintLine("FileVersion\t" + version);
    CliPrintLine("CompanyName\t" + company);
    CliPrintLine("FileDescription\t" + description);
    CliPrintLine("LegalCopyright\t" + copyright);
    CliPrintLine("ProductName\t" + product);
    if (!loaded)
        CliPrintLine("no readable version resource");
    return loaded ? 0 : 1;
}

const CCliCommand g_versionInfo("version-info",
                                {"PATH", "print the file version and the four strings of a version resource",
                                 "PATH  the executable or library to read", "nothing"},
                                RunVersionInfo);

}  // namespace
