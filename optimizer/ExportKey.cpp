#include "optimizer/ExportKey.h"

#include "platform/MessageBox.h"
#include "optimizer/RegExportFormat.h"
#include "registry/RegEnumerator.h"
#include "registry/RegKeyHolder.h"
#include "registry/RootKeyFromName.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const size_t MaxDepth = 100;
const DWORD KeyNameBytes = 1024;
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
    CRegEnumerator values{nullptr, 1, 0};
    int leftOut = 0;      // keys and values whose names the format cannot carry
    bool failed = false;  // a write did not take all its bytes

    void Flush()
    {
        if (!out.empty() && std::fwrite(out.data(), 1, out.size(), file) != out.size())
            failed = true;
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

    void ValueLines(HKEY key, DWORD count, DWORD longestName, DWORD longestData)
    {
        // The buffers are sized from the query, so each value normally costs one call.
        values.Reset(key, CRegEnumerator::NameBytesFor(longestName), longestData + 1);
        for (DWORD index = 0; index < count; ++index)
        {
            CRegEnumerator::Step step = values.Value(index);
            if (step == CRegEnumerator::End)
                break;
            if (step == CRegEnumerator::TooLong)
                continue;
            if (!AppendRegValueLine(out, values.Name(), values.NameLength(), values.Type(), values.Data(),
                                    values.DataLength()))
                ++leftOut;
        }
    }

    void QueryOnlySection(HKEY parent, const char* name)
    {
        CRegKeyHolder key;
        if (key.Open(parent, name, KEY_QUERY_VALUE) != ERROR_SUCCESS)
            return;
        DWORD ignored = 0;
        Section(key.Get(), &ignored);
    }

    // A sub-key opened once for its values and its sub-keys; a key that grants only one
    // of the two is opened for each separately.
    CRegKeyHolder OpenChild(HKEY parent, const char* name, DWORD* subKeys)
    {
        CRegKeyHolder child;
        if (child.Open(parent, name, KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE) == ERROR_SUCCESS)
        {
            Section(child.Get(), subKeys);
            return child;
        }
        *subKeys = UnknownCount;
        QueryOnlySection(parent, name);
        child.Open(parent, name, KEY_ENUMERATE_SUB_KEYS);
        return child;
    }
};

struct Level
{
    CRegKeyHolder key;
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
        return ExportFailed;
    }
    Exporter exporter;
    exporter.file = file;
    exporter.out.reserve(FlushSize + (64 << 10));
    std::fseek(file, 0, SEEK_END);
    if (std::ftell(file) == 0)
        exporter.out = RegExportHeader;

    exporter.fullName = rootName;
    if (*path)
        exporter.fullName.append("\\").append(path);
    DWORD count = UnknownCount;
    CRegKeyHolder start;
    if (RegNameFits(exporter.fullName.data(), exporter.fullName.size()))
        start = exporter.OpenChild(root, path, &count);
    else
        ++exporter.leftOut;
    if (start)
    {
        std::vector<Level> stack;
        stack.reserve(MaxDepth);
        Level current = {std::move(start), 0, count, exporter.fullName.size()};
        CRegEnumerator subKeys(current.key.Get(), KeyNameBytes);
        for (;;)
        {
            CRegEnumerator::Step step =
                current.next < current.count ? subKeys.SubKey(current.next) : CRegEnumerator::End;
            if (step == CRegEnumerator::TooLong)
            {
                ++current.next;
                ++exporter.leftOut;
                continue;
            }
            if (step == CRegEnumerator::Item)
            {
                ++current.next;
                const char* name = subKeys.Name();
                if (!RegNameFits(name, subKeys.NameLength()))
                {
                    // Its section line would break in two: the key stays out, with its sub-keys.
                    ++exporter.leftOut;
                    continue;
                }
                exporter.fullName.append("\\", 1).append(name, subKeys.NameLength());
                CRegKeyHolder child = exporter.OpenChild(current.key.Get(), name, &count);
                if (child && stack.size() + 1 < MaxDepth)
                {
                    stack.push_back(std::move(current));
                    current = Level{std::move(child), 0, count, exporter.fullName.size()};
                    subKeys.Reset(current.key.Get(), KeyNameBytes, 0);
                    continue;
                }
                exporter.fullName.resize(current.nameLength);
                continue;
            }
            current.key.Close();
            if (stack.empty())
                break;
            current = std::move(stack.back());
            stack.pop_back();
            subKeys.Reset(current.key.Get(), KeyNameBytes, 0);
            exporter.fullName.resize(current.nameLength);
        }
    }
    exporter.Flush();
    // A close that fails may have lost what the buffer still held.
    if (std::fclose(file) != 0 || exporter.failed)
        return ExportFailed;
    return exporter.leftOut;
}
