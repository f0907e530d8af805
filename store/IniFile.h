#pragma once

#include <map>
#include <string>

// Settings read from an INI text. Section and key names compare without regard
// to ASCII case, as the Windows profile functions do; the first value given for
// a key wins, and a section named twice is one section. Lines before the first
// section header belong to the section named "".
class CIniFile
{
public:
    std::string Get(const std::string& section, const std::string& key,
                    const std::string& defaultValue = std::string()) const;
    bool Has(const std::string& section, const std::string& key) const;
    void Clear();

private:
    friend bool ParseIni(const std::string& text, CIniFile& out, std::string* error);

    std::map<std::string, std::map<std::string, std::string>> m_sections;
};

// Accepts LF or CR LF lines (a UTF-8 byte-order mark is skipped): blank lines,
// ';' comment lines, "[section]" (a ';' comment may follow) and "key = value";
// blanks around names and values are trimmed. Any other line fails with its
// line number, and out is then empty.
bool ParseIni(const std::string& text, CIniFile& out, std::string* error);
