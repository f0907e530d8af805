#include "store/IniFile.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string Trim(const std::string& s, size_t begin, size_t end)
{
    while (begin < end && IsBlank(s[begin]))
    {
        ++begin;
    }
    while (end > begin && IsBlank(s[end - 1]))
    {
        --end;
    }
    return s.substr(begin, end - begin);
}

std::string FoldCase(std::string s)
{
    for (char& c : s)
    {
        if (c >= 'A' && c <= 'Z')
        {
            c = char(c - 'A' + 'a');
        }
    }
    return s;
}

bool Fail(std::string* error, size_t lineNo, const std::string& message)
{
    if (error)
    {
        *error = "line " + std::to_string(lineNo) + ": " + message;
    }
    return false;
}

}  // namespace

std::string CIniFile::Get(const std::string& section, const std::string& key, const std::string& defaultValue) const
{
    const auto s = m_sections.find(FoldCase(section));
    if (s == m_sections.end())
    {
        return defaultValue;
    }
    const auto k = s->second.find(FoldCase(key));
    return k == s->second.end() ? defaultValue : k->second;
}

bool CIniFile::Has(const std::string& section, const std::string& key) const
{
    const auto s = m_sections.find(FoldCase(section));
    return s != m_sections.end() && s->second.count(FoldCase(key)) != 0;
}

void CIniFile::Clear()
{
    m_sections.clear();
}

bool ParseIni(const std::string& text, CIniFile& out, std::string* error)
{
    out.Clear();
    size_t pos = 0;
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
    {
        pos = 3;
    }
    std::string section;
    size_t lineNo = 0;
    while (pos < text.size())
    {
        ++lineNo;
        size_t end = text.find('\n', pos);
        const size_t next = (end == std::string::npos) ? text.size() : end + 1;
        if (end == std::string::npos)
        {
            end = text.size();
        }
        if (end > pos && text[end - 1] == '\r')
        {
            --end;
        }
        const std::string line = Trim(text, pos, end);
        pos = next;

        if (line.empty() || line[0] == ';')
        {
            continue;
        }
        if (line[0] == '[')
        {
            const size_t close = line.find(']');
            if (close == std::string::npos)
            {
                out.Clear();
                return Fail(error, lineNo, "section header has no closing ']'");
            }
            const std::string rest = Trim(line, close + 1, line.size());
            if (!rest.empty() && rest[0] != ';')
            {
                out.Clear();
                return Fail(error, lineNo, "unexpected text after the section header");
            }
            section = FoldCase(Trim(line, 1, close));
            if (section.empty())
            {
                out.Clear();
                return Fail(error, lineNo, "section name is empty");
            }
            out.m_sections[section];
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
        {
            out.Clear();
            return Fail(error, lineNo, "expected \"[section]\", \"key=value\" or a ';' comment");
        }
        const std::string key = FoldCase(Trim(line, 0, eq));
        if (key.empty())
        {
            out.Clear();
            return Fail(error, lineNo, "key name is empty");
        }
        // emplace keeps the first value given for a key.
        out.m_sections[section].emplace(key, Trim(line, eq + 1, line.size()));
    }
    return true;
}
