#include "startup/RunEntryRules.h"

#include "platform/Cp949Text.h"
#include "startup/StartupTexts.h"

#include <cstring>

namespace {

const char WhiteSpace[] = " \t\r\n\v\f";
const char ProgramFiles[] = "PROGRAM FILES\\";  // 14 characters

std::string Trim(const std::string& text)
{
    size_t first = text.find_first_not_of(WhiteSpace);
    if (first == std::string::npos)
        return std::string();
    size_t last = text.find_last_not_of(WhiteSpace);
    return text.substr(first, last - first + 1);
}

std::string CutBefore(const std::string& text, char c)
{
    size_t at = text.find(c);
    return at == std::string::npos ? text : text.substr(0, at);
}

std::string WithoutQuotes(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c != '"')
            out += c;
    return out;
}

// text from its (1-based) position on, at most count characters.
std::string From(const std::string& text, size_t position, size_t count = std::string::npos)
{
    return position - 1 < text.size() ? text.substr(position - 1, count) : std::string();
}

}  // namespace

bool IsBuiltInUntouchable(const std::string& upperName)
{
    static const char* const names[] = {"NETMANP.EXE",  "RUNNMP.EXE",   "ENTERNETFOLDER.EXE", "PPPOESERVICE.EXE",
                                        "ENTERNET.EXE", "WRDIALER.EXE", "AHNSD.EXE"};
    for (const char* name : names)
        if (upperName == name)
            return true;
    return false;
}

std::string RunValueFileName(const std::string& data)
{
    size_t slash = data.rfind('\\');
    std::string name = slash == std::string::npos ? data : data.substr(slash + 1);
    name = CutBefore(CutBefore(name, ' '), ',');
    return Trim(WithoutQuotes(name));
}

bool IsSkippedFileName(const std::string& fileName)
{
    return fileName.empty() || UpperCaseCp949(fileName) == "KWZMAIN.EXE";
}

std::string CommandForPathRules(const std::string& data)
{
    std::string upper = UpperCaseCp949(data);
    if (upper.compare(0, 12, "RUNDLL32.EXE") == 0)
        upper = Trim(CutBefore(From(upper, 14), ','));
    return upper;
}

PathRule JudgePath(const std::string& command, std::string& resolvedPath)
{
    size_t slash = command.rfind('\\');
    std::string dir = slash == std::string::npos ? std::string() : command.substr(0, slash + 1);
    std::string rest = slash == std::string::npos ? command : command.substr(slash + 1);
    resolvedPath = WithoutQuotes(dir + CutBefore(rest, ' '));

    if (From(dir, 4) == ProgramFiles)
        return PathRule::DirectlyInProgramFiles;
    if (rest.find('.') == std::string::npos)
        return PathRule::NoExtension;
    if (rest.find("HOOK") != std::string::npos)
        return PathRule::HookInName;
    if (From(dir, 4, 14) == ProgramFiles && From(dir, 4, 16) != "PROGRAM FILES\\QX")
    {
        std::string below = From(dir, 18);
        size_t next = below.find('\\');
        if (next == std::string::npos || next < 3)
            return PathRule::ShortProgramFilesFolder;
    }
    return PathRule::Keep;
}

bool VersionStringsTooShort(const std::string& description, const std::string& copyright, const std::string& company)
{
    return description.size() < 5 && copyright.size() < 5 && company.size() < 4;
}

const char* PathRuleText(PathRule rule)
{
    switch (rule)
    {
    case PathRule::Keep:
        return PathRulesPassReason;
    case PathRule::DirectlyInProgramFiles:
        return DirectlyInProgramFilesReason;
    case PathRule::NoExtension:
        return NoExtensionReason;
    case PathRule::HookInName:
        return HookInNameReason;
    case PathRule::ShortProgramFilesFolder:
        return ShortProgramFilesFolderReason;
    }
    return "";
}
