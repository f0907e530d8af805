#include "optimizer/ExportKey.h"

#include "platform/MessageBox.h"
#include "optimizer/RegExportFormat.h"
#include "registry/RootKeyFromName.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const size_t MaxDepth = 100;
const DWORD KeyNameChars = 1024;
const int MaxGrowRetries = 8;
// Sub-key count of a key whose information could not be queried: walk until an error.
const DWORD UnknownCount = 0xFFFFFFFF;
// Output leaves in chunks of about this size instead of a write per section.
const size_t FlushSize = 1 << 20;

// Every registry call is a round trip to the registry server, which is what an export
// spends its time on; the state below lets each key cost as few calls as possible.
struct Exporter
{
    FILE* file;
    std::string out;
    std::string fullName;
    std::vector<char> nameBuffer;
    std::vector<unsigned char> data;
    int leftOut = 0;  // keys and values whose names the format cannot carry

    void Flush()
    {
        if (!out.empty())
            std::fwrite(out.data(), 1, out.size(), file);
        out.clear();
    }

    // The section of an open key: its line and every value line; nothing when the key
    // cannot be queried. subKeys receives its sub-key count (UnknownCount on failure).
    void Section(HKEY key, DWORD* subKeys)
    {
        *subKeys = UnknownCount;
        DWORD keys = 0;
        DWORD values = 0;
        DWORD longestName = 0;
        DWORD longestData = 0;
        if (RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &keys, nullptr, nullptr, &values, &longestName,
                             &longestData, nullptr, nullptr) != ERROR_SUCCESS)
            return;
        *subKeys = keys;
        if (!AppendRegKeyLine(out, fullName.data(), fullName.size()))
        {
            // Callers check names before they walk into a key; nothing of it is written.
            ++leftOut;
            return;
        }
        // The counts say where the enumeration ends, which saves the call that would
        // only answer that there are no more items.
        if (values)
            ValueLines(key, values, longestName, longestData);
        if (out.size() >= FlushSize)
            Flush();
    }

    void ValueLines(HKEY key, DWORD values, DWORD longestName, DWORD longestData)
    {
        // Name lengths come in characters; a name in the system code page needs up to two bytes each.
        // assign() reuses the storage of earlier keys and clears it as a new buffer would be.
        nameBuffer.assign(2 * static_cast<size_t>(longestName) + 1, 0);
        data.assign(static_cast<size_t>(longestData) + 1, 0);
        int retries = 0;
        size_t usedName = nameBuffer.size();
        size_t usedData = data.size();
        for (DWORD index = 0; index < values;)
        {
            // Cleared as far as the last value reached: nothing of it can show in the next.
            std::fill(nameBuffer.begin(), nameBuffer.begin() + std::min(usedName, nameBuffer.size()), 0);
            std::fill(data.begin(), data.begin() + std::min(usedData, data.size()), 0);
            DWORD nameSize = static_cast<DWORD>(nameBuffer.size());
            DWORD dataSize = static_cast<DWORD>(data.size());
            DWORD type = 0;
            LONG rc = RegEnumValueA(key, index, nameBuffer.data(), &nameSize, nullptr, &type, data.data(), &dataSize);
            if (rc == ERROR_MORE_DATA && retries < MaxGrowRetries)
            {
                // The value grew since the query, or a name needs more bytes: grow and ask again.
                ++retries;
                nameBuffer.resize(nameBuffer.size() * 2 + 64);
                data.resize(std::max<size_t>(data.size() * 2, dataSize + 1));
                usedName = nameBuffer.size();
                usedData = data.size();
                continue;
            }
            // Any other answer ends the walk: some keys answer every index with an error.
            if (rc != ERROR_SUCCESS)
            {
                if (rc == ERROR_MORE_DATA)
                {
                    ++index;
                    retries = 0;
                    usedName = nameBuffer.size();
                    usedData = data.size();
                    continue;
                }
                break;
            }
            retries = 0;
            usedName = nameSize + 1;
            usedData = dataSize;
            if (!AppendRegValueLine(out, nameBuffer.data(), nameSize, type, data.data(),
                                    std::min<size_t>(dataSize, data.size())))
                ++leftOut;
            ++index;
        }
    }

    void QueryOnlySection(HKEY parent, const char* name)
    {
        HKEY key = nullptr;
        if (RegOpenKeyExA(parent, name, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
            return;
        DWORD ignored = 0;
        Section(key, &ignored);
        RegCloseKey(key);
    }

    // A sub-key opened once for its values and its sub-keys; a key that grants only one
    // of the two is opened for each separately.
    HKEY OpenChild(HKEY parent, const char* name, DWORD* subKeys)
    {
        HKEY child = nullptr;
        if (RegOpenKeyExA(parent, name, 0, KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE, &child) == ERROR_SUCCESS)
        {
            Section(child, subKeys);
            return child;
        }
        *subKeys = UnknownCount;
        QueryOnlySection(parent, name);
        if (RegOpenKeyExA(parent, name, 0, KEY_ENUMERATE_SUB_KEYS, &child) == ERROR_SUCCESS)
            return child;
        return nullptr;
    }
};

struct Level
{
    HKEY key;
    DWORD next;
    DWORD count;
    size_t nameLength;
};

}  // namespace

int ExportKey(const char* rootName, const char* path, const char* outFile)
{
    HKEY root = RootKeyFromName(rootName);
    if (!root)
        return 0;
    FILE* file = std::fopen(outFile, "ab");
    if (!file)
    {
        ShowMessageBox(nullptr, "레지스트리 백업 파일을 생성하는데 실패하였습니다.", "레지스트리 백업",
                       MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    Exporter exporter;
    exporter.file = file;
    exporter.out.reserve(FlushSize + (64 << 10));
    std::fseek(file, 0, SEEK_END);
    if (std::ftell(file) == 0)
        exporter.out = "REGEDIT4\r\n";

    exporter.fullName = rootName;
    if (*path)
        exporter.fullName.append("\\").append(path);
    DWORD count = UnknownCount;
    HKEY start = nullptr;
    if (RegNameFits(exporter.fullName.data(), exporter.fullName.size()))
        start = exporter.OpenChild(root, path, &count);
    else
        ++exporter.leftOut;
    if (start)
    {
        std::vector<Level> stack;
        stack.reserve(MaxDepth);
        Level current = {start, 0, count, exporter.fullName.size()};
        char name[KeyNameChars];
        for (;;)
        {
            // Any answer but success ends this key: a key that keeps answering an error
            // for every index would otherwise hold the export forever.
            if (current.next < current.count && RegEnumKeyA(current.key, current.next, name, KeyNameChars) == ERROR_SUCCESS)
            {
                ++current.next;
                if (!RegNameFits(name, std::strlen(name)))
                {
                    // Its section line would break in two: the key stays out, with its sub-keys.
                    ++exporter.leftOut;
                    continue;
                }
                exporter.fullName.append("\\", 1).append(name);
                HKEY child = exporter.OpenChild(current.key, name, &count);
                if (child && stack.size() + 1 < MaxDepth)
                {
                    stack.push_back(current);
                    current = Level{child, 0, count, exporter.fullName.size()};
                    continue;
                }
                if (child)
                    RegCloseKey(child);
                exporter.fullName.resize(current.nameLength);
                continue;
            }
            RegCloseKey(current.key);
            if (stack.empty())
                break;
            current = stack.back();
            stack.pop_back();
            exporter.fullName.resize(current.nameLength);
        }
    }
    exporter.Flush();
    std::fclose(file);
    return exporter.leftOut;
}
