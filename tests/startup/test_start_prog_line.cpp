/*
 * Tests the one-line text form of a backed-up startup value. FormatStartProgLine writes a
 * StartProgLine as "hive[:view]|key path|value name|value data\r\n", and SplitStartProgLine reads
 * such a line back into the same fields. IsRestorableLine decides whether a line carries enough to
 * put a value back, and StartProgFileLines cuts a backup file into lines. FitsStartProgLine and
 * StartProgLineRestoresExactly decide which values may be written into the list at all. The data
 * field takes everything after the third separator, which is why pipes inside data survive the
 * round trip.
 */
#include "startup/StartProgLine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StartProgLine, FormatAndSplitRoundTrip)
{
    // Each entry gives hive, key path, value name, value data and view name; an empty view name
    // writes no view mark. The cases cover an empty name and data, pipes in data, bytes above
    // 0x7F, and 1023 bytes of data.
    const StartProgLine lines[] = {
        {"HKEY_LOCAL_MACHINE", "Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Tray", "C:\\A\\t.exe /x", ""},
        {"HKEY_CURRENT_USER", "Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce", "", "", ""},
        {"HKEY_CURRENT_USER", "Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Pipes", "a|b||c|", ""},
        {"HKEY_CURRENT_USER", "Software\\Microsoft\\Windows\\CurrentVersion\\Run", "\xc7\xd1\xb1\xdb", "\xc7\xd1.exe",
         ""},
        {"HKEY_CURRENT_USER", "Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Long", std::string(1023, 'x'), ""},
    };
    for (const StartProgLine& line : lines)
    {
        std::string text = FormatStartProgLine(line);
        // Every formatted line carries its own CRLF, so lines of a backup list can simply be
        // appended one after another.
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
        // The line is streamed on failure so that a broken line shows in the test output.
        EXPECT_TRUE(IsRestorableLine(text)) << text;
        StartProgLine back = SplitStartProgLine(text);
        EXPECT_EQ(back.hiveName, line.hiveName);
        EXPECT_EQ(back.keyPath, line.keyPath);
        EXPECT_EQ(back.valueName, line.valueName);
        EXPECT_EQ(back.valueData, line.valueData);
    }
}

// One raw line, the four fields SplitStartProgLine is expected to read from it, and whether
// IsRestorableLine accepts it.
struct SplitCase
{
    const char* text;
    const char* hive;
    const char* key;
    const char* name;
    const char* data;
    bool restorable;
};

TEST(StartProgLine, SplitDamagedLines)
{
    // The first separator ends the hive and the second ends the key path; when a separator is
    // missing, the rest of the line becomes the data. Thus "H|K" reads as hive H and data K. A
    // bare LF ends a line as well as CRLF does, and a CR in front of the data is dropped. Only
    // lines with a hive and a key path are restorable.
    const SplitCase cases[] = {
        {"H|K|N|D\r\n", "H", "K", "N", "D", true},
        {"H|K|N|D\n", "H", "K", "N", "D", true},
        {"H|K|N|\rD\r\n", "H", "K", "N", "D", true},
        {"H|K|N", "H", "K", "", "N", false},  // a missing separator leaves its field empty
        {"H|K", "H", "", "", "K", false},
        {"plain", "", "", "", "plain", false},
        {"||N|D", "", "", "N", "D", false},  // no key path
        {"\r\n", "", "", "", "", false},
        {"", "", "", "", "", false},
    };
    for (const SplitCase& c : cases)
    {
        StartProgLine line = SplitStartProgLine(c.text);
        EXPECT_EQ(line.hiveName, c.hive) << c.text;
        EXPECT_EQ(line.keyPath, c.key) << c.text;
        EXPECT_EQ(line.valueName, c.name) << c.text;
        EXPECT_EQ(line.valueData, c.data) << c.text;
        EXPECT_EQ(IsRestorableLine(c.text), c.restorable) << c.text;
    }
}

// StartProgFileLines keeps each line's own ending and has no length limit, as the 5000-byte line
// shows. A last line without a line break is still returned. An empty file gives no lines, and
// "\n\n" gives two empty ones.
TEST(StartProgLine, FileLinesOfAnyLength)
{
    std::string longLine = "H|K|N|" + std::string(5000, 'd') + "\r\n";
    std::string content = "a|b|c|d\r\n" + longLine + "e|f|g|h";
    auto lines = StartProgFileLines(content);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "a|b|c|d\r\n");
    EXPECT_EQ(lines[1], longLine);
    EXPECT_EQ(lines[2], "e|f|g|h");
    EXPECT_TRUE(StartProgFileLines("").empty());
    EXPECT_EQ(StartProgFileLines("\n\n").size(), 2u);
}

// Pipes are allowed in data because the data runs to the line end. A CR or LF would end the line
// early: in the third case, the text after the break would read back as a separate entry of
// HKEY_LOCAL_MACHINE.
TEST(StartProgLine, OnlyDataWithoutLineBreaksFits)
{
    EXPECT_TRUE(FitsStartProgLine("C:\\a.exe|x"));
    EXPECT_TRUE(FitsStartProgLine(""));
    EXPECT_FALSE(FitsStartProgLine("C:\\a.exe\nHKEY_LOCAL_MACHINE|x|y|z"));
    EXPECT_FALSE(FitsStartProgLine("a\rb"));
}

// One value to test: its hive and value name and data, and whether StartProgLineRestoresExactly
// should allow its removal.
struct ExactCase
{
    const char* hive;
    std::string name;
    std::string data;
    bool exact;
};

// The restore reads a line back into hive, key path and value name, then writes the
// value "<key path>\<value name>" split at its last backslash: only what comes back
// as itself may be removed.
TEST(StartProgLine, OnlyLinesThatComeBackExactlyMayBeRemoved)
{
    const char run[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    // A pipe in the name moves text into the data, and a backslash in the name moves it into
    // another key or onto the default value. Line breaks split the line, and HKEY_USERS is not
    // written back under its own hive. Any of these makes the restored value differ, so the value
    // must be kept.
    const ExactCase cases[] = {
        {"HKEY_CURRENT_USER", "Tray", "C:\\A\\t.exe /x", true},
        {"HKEY_LOCAL_MACHINE", "", "", true},
        {"HKEY_CURRENT_USER", "Pipes in data", "a|b||c|", true},
        {"HKEY_CURRENT_USER", "\xc7\xd1\xb1\xdb", "\xc7\xd1.exe", true},
        {"HKEY_CURRENT_USER", "Bar|name", "C:\\x.exe", false},  // comes back as "Bar", data "name|..."
        {"HKEY_CURRENT_USER", "|", "C:\\x.exe", false},
        {"HKEY_CURRENT_USER", "Sub\\name", "C:\\x.exe", false},  // comes back in the key "Run\Sub"
        {"HKEY_CURRENT_USER", "name\\", "C:\\x.exe", false},     // comes back as the default value
        {"HKEY_CURRENT_USER", "\\", "C:\\x.exe", false},
        {"HKEY_CURRENT_USER", "Line\r\nbreak", "C:\\x.exe", false},
        {"HKEY_CURRENT_USER", "Line\nbreak", "C:\\x.exe", false},
        {"HKEY_CURRENT_USER", "Data", "C:\\x.exe\r\nHKEY_LOCAL_MACHINE|x|y|z", false},
        {"HKEY_USERS", "Other hive", "C:\\x.exe", false},  // comes back below HKEY_CURRENT_USER
    };
    // Every case uses the same Run key and no view, so only the hive, name and data decide the
    // outcome.
    for (const ExactCase& c : cases)
        EXPECT_EQ(StartProgLineRestoresExactly(StartProgLine{c.hive, run, c.name, c.data, ""}), c.exact) << c.name;
}

// A value of the other registry view comes back into that view: its view's name rides
// after the hive name, and lines without one (every older file's) read as before.
TEST(StartProgLine, ViewOfTheOtherRegistryView)
{
    const char run[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    // Only "32" and "64" are tried here, and both must survive the round trip and still allow
    // removal.
    for (const char* view : {"32", "64"})
    {
        StartProgLine line{"HKEY_LOCAL_MACHINE", run, "Tray", "C:\\A\\t.exe|x", view};
        std::string text = FormatStartProgLine(line);
        // The view is joined to the hive with a colon; the pipe inside the data is not escaped.
        EXPECT_EQ(text, std::string("HKEY_LOCAL_MACHINE:") + view + "|" + run + "|Tray|C:\\A\\t.exe|x\r\n");
        EXPECT_TRUE(IsRestorableLine(text));
        StartProgLine back = SplitStartProgLine(text);
        EXPECT_EQ(back.hiveName, "HKEY_LOCAL_MACHINE");
        EXPECT_EQ(back.viewName, view);
        EXPECT_EQ(back.keyPath, run);
        EXPECT_EQ(back.valueName, "Tray");
        EXPECT_EQ(back.valueData, "C:\\A\\t.exe|x");
        EXPECT_TRUE(StartProgLineRestoresExactly(line));
    }
    // Without a view the hive field has no colon, which matches lines written before views
    // existed.
    EXPECT_EQ(FormatStartProgLine(StartProgLine{"HKEY_CURRENT_USER", run, "n", "d", ""}),
              std::string("HKEY_CURRENT_USER|") + run + "|n|d\r\n");

    struct ViewCase
    {
        const char* text;
        const char* hive;
        const char* view;
    };
    // A colon starts a view only when exactly "32" or "64" follows it up to the first separator;
    // anything else stays part of the hive name. A colon outside the hive field is never read as a
    // view mark.
    const ViewCase cases[] = {
        {"HKEY_LOCAL_MACHINE|K|N|D\r\n", "HKEY_LOCAL_MACHINE", ""},
        {"HKEY_LOCAL_MACHINE:32|K|N|D\r\n", "HKEY_LOCAL_MACHINE", "32"},
        {"HKEY_CURRENT_USER:64|K|N|D", "HKEY_CURRENT_USER", "64"},
        {"HKEY_LOCAL_MACHINE:16|K|N|D", "HKEY_LOCAL_MACHINE:16", ""},  // not a view: the old reading
        {"HKEY_LOCAL_MACHINE:|K|N|D", "HKEY_LOCAL_MACHINE:", ""},
        {"HKEY_LOCAL_MACHINE:64 |K|N|D", "HKEY_LOCAL_MACHINE:64 ", ""},
        {"K|N|D:32", "K", ""},  // a mark only in the hive field
    };
    for (const ViewCase& c : cases)
    {
        StartProgLine line = SplitStartProgLine(c.text);
        EXPECT_EQ(line.hiveName, c.hive) << c.text;
        EXPECT_EQ(line.viewName, c.view) << c.text;
    }
    // A view name that SplitStartProgLine would not read back as a view blocks removal, since the
    // value would return elsewhere.
    EXPECT_FALSE(StartProgLineRestoresExactly(StartProgLine{"HKEY_LOCAL_MACHINE", run, "n", "d", "16"}));
}

}  // namespace
