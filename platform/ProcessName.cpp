#include "platform/ProcessName.h"

#include "platform/Cp949Text.h"

namespace {

const char WhiteSpace[] = " \t\r\n\v\f";

}  // namespace

std::string NormalizeProcessName(const std::string& name)
{
    size_t first = name.find_first_not_of(WhiteSpace);
    if (first == std::string::npos)
        return std::string();
    size_t last = name.find_last_not_of(WhiteSpace);
    return UpperCaseCp949(name.substr(first, last - first + 1));
}

std::string ProcessFileKey(const std::string& exeFile)
{
    // No trail byte of a two-byte character is a backslash, so a plain search is safe.
    size_t slash = exeFile.rfind('\\');
    return UpperCaseCp949(slash == std::string::npos ? exeFile : exeFile.substr(slash + 1));
}
