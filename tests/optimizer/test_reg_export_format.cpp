/*
 * Pins down the text RegValueLine, RegByteList, RegKeyLine and EscapeRegText produce for a
 * regedit-style export. Names are quoted, "@" stands for the empty name, and data is written as
 * quoted text, as dword: for four-byte type 4 data, or as a hex byte list for everything else.
 * Byte lists are checked for their line wrapping and for the exact characters of a two-line list.
 * The last test shows that RegNameFits rejects names holding CR, LF or a zero byte. For such names
 * the line builders return empty text and the Append functions return false without touching their
 * output.
 */
#include "optimizer/RegExportFormat.h"

#include "tests/kit/Bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Adapts a byte vector to the pointer-and-size form RegValueLine takes.
std::string Line(const std::string& name, uint32_t type, const std::vector<unsigned char>& data)
{
    return RegValueLine(name, type, data.data(), data.size());
}

// Gives n bytes counting up from 0, so the expected list reads 00,01,02 and onward.
std::string Sequence(size_t n)
{
    std::string bytes;
    for (size_t i = 0; i < n; ++i)
        bytes += static_cast<char>(i);
    return bytes;
}

}  // namespace

TEST(RegExportFormat, ValueLinesByType)
{
    struct Case
    {
        const char* name;
        uint32_t type;
        std::string data;
        const char* expected;
    };
    // Type 1 text is quoted up to its first zero byte, and a missing terminator is accepted. Text
    // holding CR, LF or tab is written as hex(1) instead, which keeps every byte including the
    // terminator. Backslashes and quotes in names and text get a backslash, and bytes above 0x7f
    // pass through unchanged. Four-byte type 4 data is read little-endian, so 78 56 34 12 prints
    // as dword:12345678.
    const Case cases[] = {
        {"Path", 1, std::string("C:\\Program Files\\x\0", 19), "\"Path\" = \"C:\\\\Program Files\\\\x\"\r\n"},
        {"", 1, std::string("v\0", 2), "@ = \"v\"\r\n"},
        {"q\"n\\", 1, std::string("say \"hi\"\0", 9), "\"q\\\"n\\\\\" = \"say \\\"hi\\\"\"\r\n"},
        {"NoZero", 1, "abc", "\"NoZero\" = \"abc\"\r\n"},
        {"Cut", 1, std::string("ab\0cd\0", 6), "\"Cut\" = \"ab\"\r\n"},
        {"Empty", 1, "", "\"Empty\" = \"\"\r\n"},
        {"Line", 1, std::string("a\r\n[X]\0", 7), "\"Line\" = hex(1):61,0d,0a,5b,58,5d,00,\r\n"},
        {"Tab", 1, std::string("\t\0", 2), "\"Tab\" = hex(1):09,00,\r\n"},
        {"One", 4, std::string("\x01\0\0\0", 4), "\"One\" = dword:00000001\r\n"},
        {"Big", 4, "\x78\x56\x34\x12", "\"Big\" = dword:12345678\r\n"},
        // "dword:" would pad or cut these; their own bytes keep the round trip.
        {"Short", 4, "\x05", "\"Short\" = hex(4):05,\r\n"},
        {"NoWord", 4, "", "\"NoWord\" = hex(4):\r\n"},
        {"Three", 4, std::string("\x01\x02\x03", 3), "\"Three\" = hex(4):01,02,03,\r\n"},
        {"Five", 4, std::string("\x01\0\0\0\x09", 5), "\"Five\" = hex(4):01,00,00,00,09,\r\n"},
        {"Eight", 4, std::string("\xff\0\0\0\0\0\0\x80", 8), "\"Eight\" = hex(4):ff,00,00,00,00,00,00,80,\r\n"},
        {"Bin", 3, std::string("\x00\xff\x10", 3), "\"Bin\" = hex:00,ff,10,\r\n"},
        {"NoBytes", 3, "", "\"NoBytes\" = hex:\r\n"},
        {"Exp", 2, std::string("%a%\0", 4), "\"Exp\" = hex(2):25,61,25,00,\r\n"},
        {"Multi", 7, std::string("a\0b\0\0", 5), "\"Multi\" = hex(7):61,00,62,00,00,\r\n"},
        {"Res", 8, "\x01", "\"Res\" = hex(8):01,\r\n"},
        {"Desc", 9, "\x02", "\"Desc\" = hex(9):02,\r\n"},
        {"Req", 10, "\x03", "\"Req\" = hex(a):03,\r\n"},
        {"None", 0, "\x07", "\"None\" = hex(0):07,\r\n"},
        {"BigEndian", 5, std::string("\x00\x00\x00\x01", 4), "\"BigEndian\" = hex(5):00,00,00,01,\r\n"},
        {"Link", 6, "\x41", "\"Link\" = hex(6):41,\r\n"},
        {"Qword", 11, std::string("\x01\0\0\0\0\0\0\0", 8), "\"Qword\" = hex(b):01,00,00,00,00,00,00,00,\r\n"},
        {"Odd", 0x1234, "", "\"Odd\" = hex(1234):\r\n"},
        {"\xc7\xd1\xb1\xdb", 1, std::string("\xb0\xa1\0", 3), "\"\xc7\xd1\xb1\xdb\" = \"\xb0\xa1\"\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Line(c.name, c.type, Bytes(c.data))) << c.name;
}

TEST(RegExportFormat, HexTypeNumbersAreHexadecimal)
{
    // regedit reads hex(N) with N in hexadecimal: 10 is "a", 11 is "b".
    EXPECT_EQ("\"x\" = hex(a):\r\n", Line("x", 10, {}));
    EXPECT_EQ("\"x\" = hex(9):\r\n", Line("x", 9, {}));
    // Type 16 prints as "10", which would read as ten only if taken as decimal.
    EXPECT_EQ("\"x\" = hex(10):\r\n", Line("x", 16, {}));
}

TEST(RegExportFormat, ByteListWrapsAfter22Then21Bytes)
{
    struct Case
    {
        size_t size;
        size_t lines;
    };
    // Each pair is a byte count and its expected line count. 22 bytes fit one line and 23 need a
    // second; 43 = 22 + 21 still fit two lines, and 44 start a third.
    const Case cases[] = {{1, 1}, {21, 1}, {22, 1}, {23, 2}, {43, 2}, {44, 3}, {64, 3}, {65, 4}};
    for (const Case& c : cases)
    {
        std::string bytes = Sequence(c.size);
        std::string list = RegByteList(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        std::vector<std::string> lines;
        // Splits the list at every CR LF; since the list ends with one, no empty tail is pushed.
        for (size_t start = 0, end; (end = list.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(list.substr(start, end - start));
        ASSERT_EQ(c.lines, lines.size()) << c.size << " bytes: " << list;
        size_t total = 0;
        for (size_t i = 0; i < lines.size(); ++i)
        {
            bool last = i + 1 == lines.size();
            // Every line but the last ends with a comma and a backslash continuation, while the
            // last ends with the comma of its final byte.
            EXPECT_EQ(last ? "," : ",\\", lines[i].substr(lines[i].size() - (last ? 1 : 2))) << c.size;
            // Each byte takes three characters, two hex digits and a comma. After dropping a
            // trailing backslash, the length divided by three is the byte count: 22 bytes give 67
            // characters, and 66 / 3 = 22.
            size_t count = (lines[i].size() - (last ? 0 : 1)) / 3;
            if (!last)
            {
                EXPECT_EQ(i == 0 ? 22u : 21u, count) << c.size << " line " << i;
            }
            total += count;
        }
        EXPECT_EQ(c.size, total);
        // Looks only at the last three characters, which must not be a backslash followed by CR
        // LF.
        EXPECT_EQ(std::string::npos, list.find("\\\r\n", list.size() - 3)) << "no backslash after the last byte";
    }
    std::string bytes = Sequence(43);
    EXPECT_EQ("00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,\\\r\n"
              "16,17,18,19,1a,1b,1c,1d,1e,1f,20,21,22,23,24,25,26,27,28,29,2a,\r\n",
              RegByteList(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
}

TEST(RegExportFormat, KeyLineAndEscapes)
{
    // A section line begins with its own CR LF, so it leaves a blank line after the previous
    // section's values.
    EXPECT_EQ("\r\n[HKEY_CURRENT_USER\\Software\\A]\r\n", RegKeyLine("HKEY_CURRENT_USER\\Software\\A"));
    EXPECT_EQ("a\\\\b\\\"c", EscapeRegText("a\\b\"c"));
    EXPECT_EQ("", EscapeRegText(""));
}

// A line break in a name would end its line: the rest would be read as lines of their
// own, a section header included. Such names get no line at all.
TEST(RegExportFormat, NamesWithLineBreaksGetNoLine)
{
    struct Case
    {
        std::string name;
        bool fits;
    };
    const Case cases[] = {
        {"plain", true},
        {"", true},
        {"tab\tand \"quote\" \\ ]", true},
        {"\xc7\xd1\xb1\xdb", true},
        {"a\nb", false},
        {"a\rb", false},
        {"x\r\n[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Run]\r\n\"Evil\" = \"c:\\\\e.exe",
         false},
        {"\n", false},
        {std::string("zero\0inside", 11), false},
    };
    const std::vector<unsigned char> text = Bytes(std::string("v\0", 2));
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.fits, RegNameFits(c.name.data(), c.name.size())) << c.name;
        std::string value = Line(c.name, 1, text);
        std::string key = RegKeyLine("HKEY_CURRENT_USER\\Software\\" + c.name);
        if (c.fits)
        {
            EXPECT_EQ(value.size() - 2, value.find("\r\n")) << c.name << ": one line";
            // The section text opens with CR LF, so the search starts at offset 2 to find the CR
            // LF that closes the header.
            EXPECT_EQ(key.size() - 2, key.find("\r\n", 2)) << c.name << ": one section line";
        }
        else
        {
            EXPECT_EQ("", value) << c.name;
            EXPECT_EQ("", key) << c.name;
            std::string out = "kept";
            // The return value is the only signal of refusal; out must keep exactly what it held
            // before.
            EXPECT_FALSE(AppendRegValueLine(out, c.name.data(), c.name.size(), 4, text.data(), text.size()));
            EXPECT_FALSE(AppendRegKeyLine(out, c.name.data(), c.name.size()));
            EXPECT_EQ("kept", out) << "nothing appended";
        }
    }
}
