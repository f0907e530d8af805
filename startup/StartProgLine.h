#pragma once

#include <string>
#include <vector>

// One line of "StartProg.Dat": "<hive name>|<key path>|<value name>|<value data>\r\n".
// The data may itself hold "|"; the first three fields never do. A value of the
// registry view the writing program does not see by default carries that view's name
// after its hive name: "HKEY_LOCAL_MACHINE:32|..." or "HKEY_LOCAL_MACHINE:64|...".
// Lines without it (every line of older files) name the reading program's own view.
struct StartProgLine
{
    std::string hiveName;
    std::string keyPath;
    std::string valueName;
    std::string valueData;
    std::string viewName;  // "32", "64" or empty
};

std::string FormatStartProgLine(const StartProgLine& line);

// A line can hold only data without line breaks; other data has no backup line.
bool FitsStartProgLine(const std::string& valueData);

// True when the restore, reading this line back, writes the same data under the same
// value name into the same key. Names holding "|", a backslash or a line break, and
// data holding a line break, come back wrong: such values must not be removed.
bool StartProgLineRestoresExactly(const StartProgLine& line);

// Splits at the first three "|" (a missing one leaves its field empty and the rest
// unchanged); carriage returns and line feeds are removed from the data.
StartProgLine SplitStartProgLine(const std::string& text);

// A line that names a value to put back: three separators and a key path.
bool IsRestorableLine(const std::string& text);

// The file's text cut into whole lines (each with its line end), whatever their length.
std::vector<std::string> StartProgFileLines(const std::string& content);
