/*
 * Parses REGEDIT4 text line by line into sections and their values, and stops at the first line it
 * cannot read. ReadRegExport builds a Reader over the text. Read checks the header, then passes
 * each non-blank line to Section or ValueLine, and ValueLine hands the data part to Data, which
 * picks the quoted, dword: or hex byte-list form. LineReader is state they share: ByteList pulls
 * continuation lines from it, so a refusal reports the line where reading stopped. Each failing
 * step leaves its reason in m_error, and Refuse copies it out.
 */
#include "optimizer/RegExportReader.h"

#include "optimizer/RegValueTypes.h"

namespace {

using regvaluetypes::TypeBinary;
using regvaluetypes::TypeDword;
using regvaluetypes::TypeSz;

// One line of the text and where the next one starts; CR LF or a bare LF ends it.
struct LineReader
{
    // The text is held by reference, so it must outlive the reader. at is the byte offset of the
    // next line, and number counts the lines handed out, so it is 1 after the first.
    const std::string& text;
    size_t at = 0;
    size_t number = 0;

    // Returns false only once at has passed the end. A text ending in a line break yields no empty
    // last line, so "REGEDIT4" followed by CR LF gives exactly one line. Only one CR before the LF
    // is dropped.
    bool Next(std::string& line)
    {
        if (at >= text.size())
            return false;
        size_t end = text.find('\n', at);
        size_t stop = end == std::string::npos ? text.size() : end;
        line.assign(text, at, stop - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        at = end == std::string::npos ? text.size() : end + 1;
        ++number;
        return true;
    }
};

void SkipBlanks(const std::string& line, size_t& at)
{
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
        ++at;
}

// Gives the value of one hexadecimal digit in either case, or -1. Every caller treats -1 as the
// end of the digits or as a refusal.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A quoted text from the opening quote at `at`; `at` ends past the closing quote.
bool ReadQuoted(const std::string& line, size_t& at, std::string& out, std::string& error)
{
    // Precondition: line[at] is the opening quote. Only a doubled backslash and a backslash before
    // a quote are escapes, the two that EscapeRegText writes, and each yields its second
    // character. Any other backslash refuses the line.
    ++at;
    out.clear();
    while (at < line.size())
    {
        char c = line[at++];
        if (c == '"')
            return true;
        if (c == '\\')
        {
            if (at >= line.size() || (line[at] != '\\' && line[at] != '"'))
            {
                error = "a backslash in quotes must be followed by a backslash or a quote";
                return false;
            }
            c = line[at++];
        }
        out += c;
    }
    error = "a quoted text does not end on its line";
    return false;
}

class Reader
{
public:
    explicit Reader(const std::string& text) : m_lines{text} {}

    RegExportText Read()
    {
        std::string line;
        // The header must be exactly REGEDIT4 once the CR is dropped, with no blanks or other
        // bytes around it.
        if (!m_lines.Next(line) || line != "REGEDIT4")
            return Refuse("the text does not start with the line REGEDIT4");
        while (m_lines.Next(line))
        {
            size_t at = 0;
            SkipBlanks(line, at);
            // Lines holding only blanks and tabs are skipped. Section and value lines may start
            // with blanks.
            if (at == line.size())
                continue;
            bool read = line[at] == '[' ? Section(line, at) : ValueLine(line, at);
            if (!read)
                return Refuse(m_error);
        }
        // ok is set only after every line has been read. Each refusal returns a fresh
        // RegExportText, so a refused read never carries partly read keys.
        m_result.ok = true;
        return std::move(m_result);
    }

private:
    RegExportText Refuse(const std::string& why)
    {
        RegExportText refused;
        refused.errorLine = m_lines.number == 0 ? 1 : m_lines.number;
        refused.error = why;
        return refused;
    }

    bool Section(const std::string& line, size_t at)
    {
        // The last ] closes the name, so a key name may itself hold ]. A line with no ], or with
        // nothing between [ and ], is refused.
        size_t close = line.rfind(']');
        if (close == std::string::npos || close <= at + 1)
        {
            m_error = "a section line needs a key name between [ and ]";
            return false;
        }
        size_t after = close + 1;
        SkipBlanks(line, after);
        if (after != line.size())
        {
            m_error = "text after the ] of a section line";
            return false;
        }
        // A section of the form [-name] is refused rather than read as a key whose name starts
        // with a dash.
        if (line[at + 1] == '-')
        {
            m_error = "a key deletion is not part of a backup";
            return false;
        }
        RegExportKey key;
        // The name is kept as written, with its case and inner blanks. A key given in two sections
        // is pushed twice, and the caller does any merging.
        key.fullName.assign(line, at + 1, close - at - 1);
        m_result.keys.push_back(std::move(key));
        return true;
    }

    bool ValueLine(const std::string& line, size_t at)
    {
        // Values attach to the last section read, so at least one section must come first.
        if (m_result.keys.empty())
        {
            m_error = "a value line before the first section";
            return false;
        }
        RegExportValue value;
        // The default value keeps an empty name. Anything other than blanks between @ and = is
        // refused at the = check.
        if (line[at] == '@')
        {
            ++at;
        }
        else if (line[at] == '"')
        {
            if (!ReadQuoted(line, at, value.name, m_error))
                return false;
        }
        else
        {
            m_error = "a line that is neither a section nor a value";
            return false;
        }
        SkipBlanks(line, at);
        if (at >= line.size() || line[at] != '=')
        {
            m_error = "a value name must be followed by =";
            return false;
        }
        ++at;
        SkipBlanks(line, at);
        if (!Data(line, at, value))
            return false;
        m_result.keys.back().values.push_back(std::move(value));
        return true;
    }

    bool Data(const std::string& line, size_t at, RegExportValue& value)
    {
        // A quoted text becomes TypeSz with a terminating zero added, so "ab" gives 61 62 00. Only
        // blanks may follow the closing quote.
        if (at < line.size() && line[at] == '"')
        {
            std::string text;
            if (!ReadQuoted(line, at, text, m_error) || !OnlyBlanksFrom(line, at))
                return false;
            value.type = TypeSz;
            value.data.assign(text.begin(), text.end());
            value.data.push_back(0);
            return true;
        }
        if (line.compare(at, 6, "dword:") == 0)
            return Dword(line, at + 6, value);
        if (line.compare(at, 4, "hex:") == 0)
        {
            value.type = TypeBinary;
            return ByteList(line, at + 4, value.data);
        }
        if (line.compare(at, 4, "hex(") == 0)
        {
            // The type number must be one to eight hex digits just before ):, so it fits in 32
            // bits. hex(7): gives type 7, while hex(): and a nine-digit number are refused.
            size_t close = line.find(')', at + 4);
            if (close == std::string::npos || close == at + 4 || close - at - 4 > 8 || close + 1 >= line.size() ||
                line[close + 1] != ':')
            {
                m_error = "hex( must hold a type number and be followed by ):";
                return false;
            }
            uint32_t type = 0;
            for (size_t k = at + 4; k < close; ++k)
            {
                int digit = HexDigit(line[k]);
                if (digit < 0)
                {
                    m_error = "the type number of hex( is not hexadecimal";
                    return false;
                }
                type = type << 4 | static_cast<uint32_t>(digit);
            }
            value.type = type;
            // close + 2 lies past the ): pair, where the byte list starts.
            return ByteList(line, close + 2, value.data);
        }
        m_error = "value data must be a quoted text, dword:, hex: or hex(N):";
        return false;
    }

    bool Dword(const std::string& line, size_t at, RegExportValue& value)
    {
        uint32_t number = 0;
        size_t digits = 0;
        // Digits are read while they last. No digits, more than eight, or any text after them
        // refuses the line.
        for (; at < line.size() && HexDigit(line[at]) >= 0; ++at, ++digits)
            number = number << 4 | static_cast<uint32_t>(HexDigit(line[at]));
        if (digits == 0 || digits > 8 || !OnlyBlanksFrom(line, at))
        {
            m_error = "dword: must be followed by one to eight hexadecimal digits";
            return false;
        }
        value.type = TypeDword;
        // Stored little-endian, as the registry holds it: dword:0000000a gives 10, stored as 0a 00
        // 00 00.
        value.data = {static_cast<unsigned char>(number), static_cast<unsigned char>(number >> 8),
                      static_cast<unsigned char>(number >> 16), static_cast<unsigned char>(number >> 24)};
        return true;
    }

    // "xx," pairs; a backslash at the end of a line continues the list on the next.
    bool ByteList(std::string line, size_t at, std::vector<unsigned char>& out)
    {
        for (;;)
        {
            SkipBlanks(line, at);
            if (at == line.size())
                return true;
            if (line[at] == '\\')
            {
                ++at;
                if (!OnlyBlanksFrom(line, at))
                    return false;
                // Taking the next line here moves m_lines on, so a later refusal is reported on
                // the continuation line and Read resumes after it.
                if (!m_lines.Next(line))
                {
                    m_error = "the text ends after a line continuation";
                    return false;
                }
                at = 0;
                continue;
            }
            int high = HexDigit(line[at]);
            // A single digit at the end of the line counts as a byte missing its second digit.
            int low = at + 1 < line.size() ? HexDigit(line[at + 1]) : -1;
            if (high < 0 || low < 0)
            {
                m_error = "a byte list must hold two hexadecimal digits per byte";
                return false;
            }
            out.push_back(static_cast<unsigned char>(high << 4 | low));
            at += 2;
            SkipBlanks(line, at);
            if (at < line.size() && line[at] == ',')
                ++at;
            else if (at < line.size() && line[at] != '\\')
            {
                m_error = "bytes of a byte list must be separated by commas";
                return false;
            }
        }
    }

    // at is a copy, so this only checks; on failure it also sets m_error.
    bool OnlyBlanksFrom(const std::string& line, size_t at)
    {
        SkipBlanks(line, at);
        if (at == line.size())
            return true;
        m_error = "unexpected text after the value data";
        return false;
    }

    LineReader m_lines;
    RegExportText m_result;
    std::string m_error;
};

}  // namespace

RegExportText ReadRegExport(const std::string& text)
{
    // Builds a fresh Reader for each call, so no state carries over from one text to the next.
    return Reader(text).Read();
}
