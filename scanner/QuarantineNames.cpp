#include "scanner/QuarantineNames.h"

#include <cstdio>

namespace {

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

bool IsHex(const std::string& text)
{
    return text.size() == 8 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

std::string QuarantineContainerName(int number)
{
    return std::to_string(number) + ".xdb";
}

int QuarantineContainerNumber(const std::string& name)
{
    const std::string suffix = ".xdb";
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return 0;
    std::string digits = name.substr(0, name.size() - suffix.size());
    if (digits.size() > 9 || digits[0] == '0' || digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::stoi(digits);
}

bool IsQuarantinePath(const std::string& path)
{
    if (path.size() < 4 || !IsSeparator(path[2]) || path[1] != ':')
        return false;
    char drive = path[0];
    if (!((drive >= 'A' && drive <= 'Z') || (drive >= 'a' && drive <= 'z')))
        return false;
    size_t start = 3;
    while (start <= path.size())
    {
        size_t end = start;
        while (end < path.size() && !IsSeparator(path[end]))
            ++end;
        std::string step = path.substr(start, end - start);
        if (step.empty() || step == "." || step == "..")
            return false;
        for (unsigned char c : step)
            if (c < 0x20 || c == ':')
                return false;
        start = end + 1;
    }
    return true;
}

std::string QuarantineWorkingName(unsigned long processId, unsigned long tick)
{
    char name[40];
    std::snprintf(name, sizeof(name), "restore-%08lx-%08lx.tmp", processId & 0xFFFFFFFFUL, tick & 0xFFFFFFFFUL);
    return name;
}

bool IsQuarantineWorkingName(const std::string& name)
{
    if (name == "restore.tmp")
        return true;
    // "restore-" 8 "-" 8 ".tmp"
    return name.size() == 29 && name.compare(0, 8, "restore-") == 0 && IsHex(name.substr(8, 8)) && name[16] == '-' &&
           IsHex(name.substr(17, 8)) && name.compare(25, 4, ".tmp") == 0;
}

std::string SetAsideIndexName(const std::string& stamp, int attempt)
{
    return "index.set-aside-" + stamp + (attempt > 1 ? "-" + std::to_string(attempt) : std::string()) + ".xdb";
}
