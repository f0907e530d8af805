/*
 * Checks the live registry and service start types against a backup export and service list, and
 * appends one RestoreDifference per mismatch. CompareWithBackup reads the export and merges its
 * sections per key with MergeSections. For each key it opens the live key and compares its values
 * through CompareKeyValues on LiveValues. When the key lies at or below a listed key, it also
 * walks the sub-keys for ones the backup lacks. Listed keys absent from the backup come next, then
 * the service start types. Key names are always compared in their UpperCaseCp949 form.
 */
#include "optimizer/RestoreCheck.h"

#include "optimizer/OptimizerTexts.h"
#include "optimizer/ServiceList.h"
#include "optimizer/ServiceStartType.h"
#include "platform/Cp949Text.h"
#include "registry/RegEnumerator.h"
#include "registry/RegKeyHolder.h"
#include "registry/RootKeyFromName.h"
#include "registry/SplitKeyName.h"

#include <windows.h>

#include <map>
#include <set>

namespace {

// Buffer size for sub-key names in the sub-key walk. A sub-key the enumerator reports as TooLong
// is skipped and never recorded.
const DWORD KeyNameBytes = 1024;

// The sections of one key merged, as an import merges them: a later value of the same
// name replaces the earlier one.
struct BackedUpKey
{
    std::string fullName;
    std::vector<RegExportValue> values;
};

// names receives each key's upper-case name, which CompareWithBackup uses to tell backed-up
// sub-keys from extra ones. For example, sections [A] with x=1 and [a] with x=2 and y=3 give one
// key named A holding x=2 and y=3, and a replaced value keeps its first position.
std::vector<BackedUpKey> MergeSections(const std::vector<RegExportKey>& sections, std::set<std::string>& names)
{
    std::vector<BackedUpKey> keys;
    std::map<std::string, size_t> at;
    for (const RegExportKey& section : sections)
    {
        std::string upper = UpperCaseCp949(section.fullName);
        auto known = at.find(upper);
        if (known == at.end())
        {
            known = at.emplace(upper, keys.size()).first;
            keys.push_back({section.fullName, {}});
            names.insert(upper);
        }
        std::vector<RegExportValue>& values = keys[known->second].values;
        for (const RegExportValue& value : section.values)
        {
            std::string name = UpperCaseCp949(value.name);
            bool replaced = false;
            for (RegExportValue& old : values)
                if (!replaced && UpperCaseCp949(old.name) == name)
                {
                    old = value;
                    replaced = true;
                }
            if (!replaced)
                values.push_back(value);
        }
    }
    return keys;
}

// Returns false when RootKeyFromName knows no such root, or when the key does not open for
// querying and enumerating.
bool OpenForReading(const std::string& fullName, CRegKeyHolder& key)
{
    std::string rootName = fullName, path;
    SplitKeyName(fullName, rootName, path);
    HKEY root = RootKeyFromName(rootName);
    return root && key.Open(root, path.c_str(), KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS) == ERROR_SUCCESS;
}

std::vector<RegExportValue> LiveValues(HKEY key, DWORD count, DWORD longestName, DWORD longestData)
{
    std::vector<RegExportValue> values;
    // Buffers are sized from the longest name and data the key reported. A value reported as
    // TooLong is skipped, so a backed-up value of that kind shows as absent.
    CRegEnumerator walk(key, CRegEnumerator::NameBytesFor(longestName), longestData + 1);
    for (DWORD index = 0; index < count; ++index)
    {
        CRegEnumerator::Step step = walk.Value(index);
        if (step == CRegEnumerator::End)
            break;
        if (step == CRegEnumerator::TooLong)
            continue;
        RegExportValue value;
        value.name.assign(walk.Name(), walk.NameLength());
        value.type = walk.Type();
        value.data.assign(walk.Data(), walk.Data() + walk.DataLength());
        values.push_back(std::move(value));
    }
    return values;
}

// A key that cannot be queried (Wine's Perflib\009 answers every call with an error)
// is one no export can hold: its absence from the backup is no difference.
bool Queryable(HKEY parent, const char* name)
{
    CRegKeyHolder child;
    DWORD values = 0;
    return child.Open(parent, name, KEY_QUERY_VALUE) == ERROR_SUCCESS &&
           RegQueryInfoKeyA(child.Get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr,
                            nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

bool IsAtOrBelow(const std::string& upperKey, const std::set<std::string>& upperListed)
{
    // Both sides are upper-case. A prefix counts only when a backslash follows it, so
    // HKLM\SOFTWAREX is not below HKLM\SOFTWARE.
    for (const std::string& listed : upperListed)
        if (upperKey == listed || (upperKey.size() > listed.size() && upperKey.compare(0, listed.size(), listed) == 0 &&
                                   upperKey[listed.size()] == '\\'))
            return true;
    return false;
}

}  // namespace

bool CompareWithBackup(const std::string& exportText, const std::string& serviceListText,
                       const std::vector<std::string>& listedKeys, bool services, std::vector<RestoreDifference>& out,
                       std::string& error)
{
    // When the export is refused, error is set to "line N: reason" and out is left untouched.
    RegExportText read = ReadRegExport(exportText);
    if (!read.ok)
    {
        error = "line " + std::to_string(read.errorLine) + ": " + read.error;
        return false;
    }
    std::set<std::string> backedUp;
    std::vector<BackedUpKey> keys = MergeSections(read.keys, backedUp);
    std::set<std::string> listed;
    for (const std::string& name : listedKeys)
        listed.insert(UpperCaseCp949(name));
    // A live key the backup lacks is one record, however it is found.
    std::set<std::string> extraKeys;

    for (const BackedUpKey& want : keys)
    {
        CRegKeyHolder key;
        if (!OpenForReading(want.fullName, key))
        {
            // A backed-up key that does not open or cannot be queried gives a single record, key
            // expected and absence found; its values are not listed.
            out.push_back({want.fullName, "", CheckKeyWord, CheckAbsentWord});
            continue;
        }
        DWORD subKeys = 0, values = 0, longestName = 0, longestData = 0;
        if (RegQueryInfoKeyA(key.Get(), nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, &longestName,
                             &longestData, nullptr, nullptr) != ERROR_SUCCESS)
        {
            out.push_back({want.fullName, "", CheckKeyWord, CheckAbsentWord});
            continue;
        }
        // Extra values and sub-keys count as differences only at or below a listed key, since the
        // restore deletes those trees before importing.
        bool below = IsAtOrBelow(UpperCaseCp949(want.fullName), listed);
        CompareKeyValues(want.fullName, want.values, LiveValues(key.Get(), values, longestName, longestData), below,
                         out);
        if (!below)
            continue;
        // Only the direct sub-keys of backed-up keys are walked, so an extra sub-key stands for
        // its whole tree as one record.
        CRegEnumerator walk(key.Get(), KeyNameBytes);
        for (DWORD index = 0; index < subKeys; ++index)
        {
            CRegEnumerator::Step step = walk.SubKey(index);
            if (step == CRegEnumerator::End)
                break;
            if (step == CRegEnumerator::TooLong)
                continue;
            std::string child = want.fullName + "\\" + std::string(walk.Name(), walk.NameLength());
            std::string upper = UpperCaseCp949(child);
            // Queryable comes last so that only children that are neither backed up nor already
            // recorded get opened.
            if (backedUp.count(upper) || extraKeys.count(upper) || !Queryable(key.Get(), walk.Name()))
                continue;
            extraKeys.insert(upper);
            out.push_back({child, "", CheckAbsentWord, CheckKeyWord});
        }
    }
    // A listed key that did not exist at the backup is deleted by the restore.
    for (const std::string& name : listedKeys)
    {
        // The two set checks keep this from repeating a key the sub-key walk has already recorded.
        std::string upper = UpperCaseCp949(name);
        CRegKeyHolder key;
        if (!backedUp.count(upper) && !extraKeys.count(upper) && OpenForReading(name, key))
        {
            extraKeys.insert(upper);
            out.push_back({name, "", CheckAbsentWord, CheckKeyWord});
        }
    }

    if (!services)
        return true;
    ServiceList list = ParseServiceList(serviceListText);
    // Without hasCount, no service is checked at all.
    for (size_t i = 0; list.hasCount && i < list.entries.size(); ++i)
    {
        const ServiceListEntry& entry = list.entries[i];
        // A start type that could not be read at the backup is not set back either.
        if (entry.startType == -1)
            continue;
        int found = GetServiceStartType(entry.name.c_str());
        // A found value of -1 is shown as CheckAbsentWord; any other value is shown as its number.
        if (found != entry.startType)
            out.push_back({entry.name, CheckStartTypeWord, std::to_string(entry.startType),
                           found == -1 ? std::string(CheckAbsentWord) : std::to_string(found)});
    }
    // out is only ever appended to, so records already in it stay.
    return true;
}
