#include "platform/SiblingPrograms.h"

namespace {

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

}  // namespace

std::string SiblingPath(const std::string& programDir, const char* exeName)
{
    return programDir + "\\" + exeName;
}

std::string SiblingCommandLine(const std::string& programDir, const char* exeName)
{
    return Quoted(SiblingPath(programDir, exeName));
}

std::string LiveUpdateCopyPath(const std::string& programDir)
{
    return programDir + "\\temp\\" + LiveUpdateProgram;
}

std::string LiveUpdateCommandLine(const std::string& programDir)
{
    return Quoted(LiveUpdateCopyPath(programDir)) + " " + Quoted(programDir);
}

std::string RestartCommandLine(const std::string& programDir)
{
    return SiblingCommandLine(programDir, MainProgram) + " Vellmar";
}

std::string BootCommandLine(const std::string& programDir)
{
    return SiblingCommandLine(programDir, MainProgram) + " /boot";
}
