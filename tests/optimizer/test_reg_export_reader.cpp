/*
 * Feeds regedit-style export text to ReadRegExport and checks the RegExportText it returns. On
 * success that is ok and the parsed keys with their values; on failure it is an error message and
 * the line number. Single values are read under a fixed header, and a longer text covers continued
 * byte lists, blank lines and empty sections. A round trip through RegKeyLine and RegValueLine
 * shows the reader accepts what the writer produces. Malformed inputs must be refused with no keys
 * kept.
 */
#include "optimizer/RegExportFormat.h"
#include "optimizer/RegExportReader.h"

#include "tests/kit/Bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char Head[] = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\K]\r\n";

}  // namespace

TEST(RegExportReader, ValuesByType)
{
    struct Case
    {
        std::string line;
        std::string name;
        uint32_t type;
        std::string data;
    };
    // Quoted text comes back with a zero byte appended, and an empty quoted value becomes just
    // that zero. dword: accepts either letter case and stores little-endian, so FFFFFFFE gives fe
    // ff ff ff. Byte lists take digits in either case and the trailing comma is optional; hex(b)
    // gives type 11. Spaces around = are optional.
    const Case cases[] = {
        {"\"Path\" = \"C:\\\\Program Files\\\\x\"", "Path", 1, std::string("C:\\Program Files\\x\0", 19)},
        {"\"Say\"=\"a \\\"quote\\\"\"", "Say", 1, std::string("a \"quote\"\0", 10)},
        {"@ = \"default\"", "", 1, std::string("default\0", 8)},
        {"\"q\\\"n\\\\\" = \"\"", "q\"n\\", 1, std::string("\0", 1)},
        {"\"Count\" = dword:0000000a", "Count", 4, std::string("\x0a\0\0\0", 4)},
        {"\"Big\"=dword:FFFFFFFE", "Big", 4, std::string("\xfe\xff\xff\xff", 4)},
        {"\"Bin\" = hex:00,01,ff,", "Bin", 3, std::string("\x00\x01\xff", 3)},
        {"\"Bin2\" = hex:0a,0B", "Bin2", 3, std::string("\x0a\x0b", 2)},
        {"\"Empty\" = hex:", "Empty", 3, ""},
        {"\"Multi\" = hex(7):61,00,00,", "Multi", 7, std::string("a\0\0", 3)},
        {"\"Qword\" = hex(b):01,02", "Qword", 11, "\x01\x02"},
        {"\"Odd\" = hex(4):01,02", "Odd", 4, "\x01\x02"},
        {"\"None\" = hex(0):", "None", 0, ""},
        {"\"\xc7\xd1\xb1\xdb\" = \"\xb0\xaa\"", "\xc7\xd1\xb1\xdb", 1, std::string("\xb0\xaa\0", 3)},
    };
    for (const Case& c : cases)
    {
        RegExportText read = ReadRegExport(std::string(Head) + c.line + "\r\n");
        ASSERT_TRUE(read.ok) << c.line << ": " << read.error;
        ASSERT_EQ(1u, read.keys.size());
        EXPECT_EQ("HKEY_CURRENT_USER\\Software\\K", read.keys[0].fullName);
        ASSERT_EQ(1u, read.keys[0].values.size()) << c.line;
        EXPECT_EQ(c.name, read.keys[0].values[0].name) << c.line;
        EXPECT_EQ(c.type, read.keys[0].values[0].type) << c.line;
        EXPECT_EQ(Bytes(c.data), read.keys[0].values[0].data) << c.line;
    }
}

TEST(RegExportReader, ContinuedByteListsAndSections)
{
    // Covers a byte list continued over three lines, including a continuation line with leading
    // spaces. It also has a section header ended by a bare LF, a key name with brackets inside it,
    // and two sections with no values.
    const std::string text = "REGEDIT4\r\n"
                             "\r\n"
                             "[HKEY_LOCAL_MACHINE\\Software\\A]\r\n"
                             "\"Long\" = hex:00,01,02,\\\r\n"
                             "  03,04,\\\r\n"
                             "05\r\n"
                             "@ = dword:00000001\r\n"
                             "\r\n"
                             "[HKEY_LOCAL_MACHINE\\Software\\A\\Sub [x]]\n"
                             "\r\n"
                             "[HKEY_LOCAL_MACHINE\\Software\\A\\Empty]\r\n";
    RegExportText read = ReadRegExport(text);
    ASSERT_TRUE(read.ok) << read.errorLine << ": " << read.error;
    ASSERT_EQ(3u, read.keys.size());
    EXPECT_EQ("HKEY_LOCAL_MACHINE\\Software\\A\\Sub [x]", read.keys[1].fullName) << "a bracket inside the name";
    EXPECT_EQ("HKEY_LOCAL_MACHINE\\Software\\A\\Empty", read.keys[2].fullName);
    ASSERT_EQ(2u, read.keys[0].values.size());
    // The three pieces of the continued list join into one six-byte value.
    EXPECT_EQ(Bytes(std::string("\x00\x01\x02\x03\x04\x05", 6)), read.keys[0].values[0].data);
    EXPECT_EQ("", read.keys[0].values[1].name);
    EXPECT_TRUE(read.keys[1].values.empty());
    EXPECT_TRUE(read.keys[2].values.empty());
}

// What the writer makes, the reader gives back: every type, data that needs a byte
// list of many lines, text with control characters, names with quotes and backslashes.
TEST(RegExportReader, ReadsBackWhatTheWriterWrites)
{
    // i * 7 cut to a char gives 300 varied bytes, enough for a byte list that wraps over many
    // lines.
    std::string long300;
    for (int i = 0; i < 300; ++i)
        long300 += static_cast<char>(i * 7);
    struct Case
    {
        std::string name;
        uint32_t type;
        std::string data;
        std::string readData;  // what comes back when it is not data itself
    };
    // Text without its terminator comes back with one added. Text with CR LF is written as hex(1),
    // so it returns byte for byte. Two-byte type 4 data goes out as hex(4) and keeps its size.
    const Case cases[] = {
        {"Plain", 1, std::string("text\0", 5), ""},
        {"No zero", 1, "text", std::string("text\0", 5)},
        {"Line\\\"break\"", 1, std::string("two\r\nlines\0", 11), ""},
        {"", 2, std::string("%TEMP%\0", 7), ""},
        {"Binary", 3, long300, ""},
        {"Dword", 4, "\x01\x02\x03\x04", ""},
        {"Short dword", 4, "\x01\x02", ""},
        {"Multi", 7, std::string("a\0b\0\0", 5), ""},
        {"Type ten", 10, long300.substr(0, 44), ""},
    };
    // RegKeyLine starts with CR LF, which supplies the blank line after the header.
    std::string text = "REGEDIT4\r\n" + RegKeyLine("HKEY_CURRENT_USER\\Software\\K");
    for (const Case& c : cases)
        text += RegValueLine(c.name, c.type, reinterpret_cast<const unsigned char*>(c.data.data()), c.data.size());
    RegExportText read = ReadRegExport(text);
    ASSERT_TRUE(read.ok) << read.errorLine << ": " << read.error;
    ASSERT_EQ(1u, read.keys.size());
    // Values come back in the order they were written, so the index of a read value matches its
    // case.
    ASSERT_EQ(sizeof(cases) / sizeof(cases[0]), read.keys[0].values.size());
    for (size_t i = 0; i < read.keys[0].values.size(); ++i)
    {
        const Case& c = cases[i];
        EXPECT_EQ(c.name, read.keys[0].values[i].name);
        EXPECT_EQ(c.type, read.keys[0].values[i].type) << c.name;
        EXPECT_EQ(Bytes(c.readData.empty() ? c.data : c.readData), read.keys[0].values[i].data) << c.name;
    }
}

TEST(RegExportReader, MalformedTextIsRefusedWithItsLine)
{
    struct Case
    {
        std::string text;
        size_t line;
        const char* error;
    };
    const std::string head = Head;  // the section stands on line 3
    const Case cases[] = {
        {"", 1, "REGEDIT4"},
        {"Windows Registry Editor Version 5.00\r\n", 1, "REGEDIT4"},
        {"REGEDIT4\r\n\"A\" = \"x\"\r\n", 2, "before the first section"},
        {head + "\"A\" = \"open\r\n", 4, "does not end"},
        {head + "\"A\" = \"a\\tb\"\r\n", 4, "backslash"},
        {head + "\"A\" \"x\"\r\n", 4, "followed by ="},
        {head + "A = \"x\"\r\n", 4, "neither a section nor a value"},
        {head + "\"A\" = dword:123456789\r\n", 4, "dword:"},
        {head + "\"A\" = dword:\r\n", 4, "dword:"},
        {head + "\"A\" = dword:12 x\r\n", 4, "dword:"},
        {head + "\"A\" = hex:0g\r\n", 4, "two hexadecimal digits"},
        {head + "\"A\" = hex:012\r\n", 4, "commas"},
        {head + "\"A\" = hex(z):00\r\n", 4, "not hexadecimal"},
        {head + "\"A\" = hex(1:00\r\n", 4, "hex("},
        {head + "\"A\" = hex:00,\\\r\n", 4, "ends after a line continuation"},
        {head + "\"A\" = hex:00,\\\r\nzz\r\n", 5, "two hexadecimal digits"},
        {head + "\"A\" = \"x\" trailing\r\n", 4, "after the value data"},
        {head + "\"A\" = 12\r\n", 4, "quoted text, dword:"},
        {head + "[]\r\n", 4, "key name"},
        {head + "[HKEY_CURRENT_USER\\X] y\r\n", 4, "after the ]"},
        {head + "[-HKEY_CURRENT_USER\\X]\r\n", 4, "deletion"},
        {head + "[HKEY_CURRENT_USER\\X\r\n", 4, "key name"},
    };
    for (const Case& c : cases)
    {
        RegExportText read = ReadRegExport(c.text);
        EXPECT_FALSE(read.ok) << c.text;
        EXPECT_TRUE(read.keys.empty()) << "nothing of a refused text is kept: " << c.text;
        EXPECT_EQ(c.line, read.errorLine) << c.text;
        // Only a key phrase of each message is checked, so the wording around it may change.
        EXPECT_NE(std::string::npos, read.error.find(c.error)) << c.text << " -> " << read.error;
    }
}
