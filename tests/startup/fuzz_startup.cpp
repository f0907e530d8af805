// libFuzzer entry: arbitrary bytes as a raw version block (both layouts) and as the
// text of StartProg.Dat. Neither may crash or read beyond the bytes given, and the
// results keep their promises.
#include "platform/Cp949Text.h"
#include "registry/SplitKeyName.h"
#include "startup/StartProgLine.h"
#include "startup/VersionBlockWalker.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

void CheckWalker(const uint8_t* data, size_t size)
{
    // An exact-size copy, so AddressSanitizer sees any read past the end.
    std::vector<unsigned char> block(data, data + size);
    std::string key = FirstStringTableKey(block.empty() ? nullptr : block.data(), block.size(), AsciiWideKey);
    if (key != UpperCaseCp949(key))
        std::abort();  // the key comes back upper-cased
    if (!key.empty() && size < 6)
        std::abort();
}

void CheckLines(const uint8_t* data, size_t size)
{
    std::string content(reinterpret_cast<const char*>(data), size);
    std::string joined;
    for (const std::string& text : StartProgFileLines(content))
    {
        if (text.empty())
            std::abort();
        joined += text;
        StartProgLine line = SplitStartProgLine(text);
        if (line.hiveName.find('|') != std::string::npos || line.keyPath.find('|') != std::string::npos ||
            line.valueName.find('|') != std::string::npos)
            std::abort();
        if (line.valueData.find_first_of("\r\n") != std::string::npos)
            std::abort();
        // A restorable line written again reads back the same.
        if (IsRestorableLine(text) && FitsStartProgLine(line.valueData))
        {
            StartProgLine again = SplitStartProgLine(FormatStartProgLine(line));
            if (again.hiveName != line.hiveName || again.keyPath != line.keyPath || again.valueName != line.valueName ||
                again.valueData != line.valueData || again.viewName != line.viewName)
                std::abort();
        }
    }
    if (joined != content)
        std::abort();  // lines of any length, nothing lost or split off
}

// The bytes cut into a value name and its data: a value the clean-up may remove is one
// whose line the restore reads back into exactly the same name, key and data.
void CheckExactRestore(const uint8_t* data, size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    size_t cut = size ? data[0] % (size + 1) : 0;
    StartProgLine line{size % 2 ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER",
                       "Software\\Microsoft\\Windows\\CurrentVersion\\Run", bytes.substr(0, cut), bytes.substr(cut),
                       size % 3 == 0   ? ""
                       : size % 3 == 1 ? "32"
                                       : "64"};
    if (!StartProgLineRestoresExactly(line))
        return;
    std::string text = FormatStartProgLine(line);
    std::vector<std::string> lines = StartProgFileLines(text);
    if (lines.size() != 1 || !IsRestorableLine(lines[0]))
        std::abort();
    StartProgLine back = SplitStartProgLine(lines[0]);
    std::string path, name;
    SplitValueKeyText(back.keyPath + "\\" + back.valueName, path, name);
    if (back.hiveName != line.hiveName || path != line.keyPath || name != line.valueName ||
        back.valueData != line.valueData || back.viewName != line.viewName)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckWalker(data, size);
    CheckLines(data, size);
    CheckExactRestore(data, size);
    return 0;
}
