#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reads back the REGEDIT4 text the registry backup is written in (RegExportFormat):
// the header line, sections, and value lines of strings, dword:, hex: and hex(N):
// byte lists with their line continuations. Only that text: anything else is refused
// with the line it stands on, so a damaged backup is never taken for a smaller one.

struct RegExportValue
{
    std::string name;  // "" for the default value
    uint32_t type = 0;
    // The bytes as the registry holds them: a quoted string with its terminating zero.
    std::vector<unsigned char> data;
};

struct RegExportKey
{
    std::string fullName;  // as on the section line: root name, backslash, path
    std::vector<RegExportValue> values;
};

struct RegExportText
{
    bool ok = false;
    size_t errorLine = 0;  // 1-based line of the refusal
    std::string error;     // what is wrong there, in English
    // Every section in text order; a key of two sections stands twice.
    std::vector<RegExportKey> keys;
};

RegExportText ReadRegExport(const std::string& text);
