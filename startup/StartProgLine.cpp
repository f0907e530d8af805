#include "startup/StartProgLine.h"

#include "registry/SplitKeyName.h"

namespace {

// Takes the text before the next "|" off rest; without one the field stays empty.
std::string TakeField(std::string& rest)
{
    size_t bar = rest.find('|');
    if (bar == std::string::npos)
        return std::string();
    std::string field = rest.substr(0, bar);
    rest.erase(0, bar + 1);
    return field;
}

const char ViewMark = ':';

bool IsViewName(const std::string& name)
{
    return name == "32" || name == "64";
}

}  // namespace

std::string FormatStartProgLine(const StartProgLine& line)
{
    std::string hive = line.viewName.empty() ? line.hiveName : line.hiveName + ViewMark + line.viewName;
    return hive + "|" + line.keyPath + "|" + line.valueName + "|" + line.valueData + "\r\n";
}

bool FitsStartProgLine(const std::string& valueData)
{
    return valueData.find_first_of("\r\n") == std::string::npos;
}

bool StartProgLineRestoresExactly(const StartProgLine& line)
{
    // The restore knows these two hives only; any other name would come back elsewhere.
    if (line.hiveName != "HKEY_LOCAL_MACHINE" && line.hiveName != "HKEY_CURRENT_USER")
        return false;
    if (!line.viewName.empty() && !IsViewName(line.viewName))
        return false;
    std::string text = FormatStartProgLine(line);
    if (StartProgFileLines(text).size() != 1 || !IsRestorableLine(text))
        return false;
    StartProgLine back = SplitStartProgLine(text);
    if (back.hiveName != line.hiveName || back.keyPath != line.keyPath || back.valueName != line.valueName ||
        back.valueData != line.valueData || back.viewName != line.viewName)
        return false;
    // The restore addresses the value as "<key path>\<value name>", split at the last backslash.
    std::string path, name;
    SplitValueKeyText(line.keyPath + "\\" + line.valueName, path, name);
    return path == line.keyPath && name == line.valueName;
}

StartProgLine SplitStartProgLine(const std::string& text)
{
    StartProgLine line;
    std::string rest = text;
    line.hiveName = TakeField(rest);
    // Only a known view's name is a mark: any other hive text stays as it was read.
    size_t mark = line.hiveName.rfind(ViewMark);
    if (mark != std::string::npos && IsViewName(line.hiveName.substr(mark + 1)))
    {
        line.viewName = line.hiveName.substr(mark + 1);
        line.hiveName.erase(mark);
    }
    line.keyPath = TakeField(rest);
    line.valueName = TakeField(rest);
    for (char c : rest)
        if (c != '\r' && c != '\n')
            line.valueData += c;
    return line;
}

bool IsRestorableLine(const std::string& text)
{
    size_t first = text.find('|');
    if (first == std::string::npos)
        return false;
    size_t second = text.find('|', first + 1);
    if (second == std::string::npos || second == first + 1)
        return false;
    return text.find('|', second + 1) != std::string::npos;
}

std::vector<std::string> StartProgFileLines(const std::string& content)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < content.size())
    {
        size_t end = content.find('\n', start);
        end = end == std::string::npos ? content.size() : end + 1;
        lines.push_back(content.substr(start, end - start));
        start = end;
    }
    return lines;
}
