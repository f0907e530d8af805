#pragma once

#include "optimizer/RegExportReader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One way the machine differs from the backup the restore puts back: a registry key
// (full name) or a service, the value name ("@" for a default value, empty for the
// key or service itself), what the backup holds and what was found.
struct RestoreDifference
{
    std::string key;
    std::string value;
    std::string expected;
    std::string found;
};

// Value data as the backup writes it: "text", dword:0000000a, hex:... or hex(N):...,
// all bytes on one line.
std::string RegDataText(uint32_t type, const unsigned char* data, size_t size);

// Whether live data equals the backed-up data: the same type and bytes; a string
// type compares up to its first zero, since the backup keeps no more of it.
bool SameRegData(const RegExportValue& expected, uint32_t type, const unsigned char* data, size_t size);

// The differences of one key's values. extrasGo: live values the backup does not hold
// are differences too (below a listed key, the restore deletes them).
void CompareKeyValues(const std::string& key, const std::vector<RegExportValue>& expected,
                      const std::vector<RegExportValue>& live, bool extrasGo, std::vector<RestoreDifference>& out);

// key, value, expected and found, separated by tabs (tabs inside become spaces).
std::string DifferenceLine(const RestoreDifference& difference);

// The completion box's text for remaining differences: the count, at most ten lines of
// records and the report file's name (reportPath empty: it could not be written).
std::string RestoreCheckBoxText(const std::vector<RestoreDifference>& differences, const std::string& reportPath);

// The report file: a heading line, then one DifferenceLine per record; CR LF endings.
std::string RestoreCheckReport(const std::vector<RestoreDifference>& differences);
