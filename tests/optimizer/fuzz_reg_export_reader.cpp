// The registry backup comes back from disk when the restore checks its work.
#include "optimizer/RegExportFormat.h"
#include "optimizer/RegExportReader.h"
#include "optimizer/RestoreDifference.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RegExportText read = ReadRegExport(std::string(reinterpret_cast<const char*>(data), size));
    if (!read.ok)
    {
        // A refusal keeps nothing and says where.
        if (!read.keys.empty() || read.errorLine == 0 || read.error.empty())
            __builtin_trap();
        return 0;
    }
    // What was read, written again, reads back to the same data.
    for (const RegExportKey& key : read.keys)
    {
        if (key.fullName.empty())
            __builtin_trap();
        std::string section = RegKeyLine(key.fullName);
        if (section.empty())
            continue;
        std::string text = "REGEDIT4\r\n" + section;
        size_t written = 0;
        for (const RegExportValue& value : key.values)
        {
            std::string line = RegValueLine(value.name, value.type, value.data.data(), value.data.size());
            if (line.empty())
                continue;
            text += line;
            RegExportText again = ReadRegExport(text);
            if (!again.ok || again.keys.size() != 1 || again.keys[0].values.size() != ++written)
                __builtin_trap();
            const RegExportValue& back = again.keys[0].values.back();
            if (back.name != value.name || !SameRegData(back, value.type, value.data.data(), value.data.size()))
                __builtin_trap();
        }
    }
    return 0;
}
