#include "update/UpdateLog.h"
#include "update/UpdateRecord.h"
#include "update/VersionTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(UpdateLog, LinesEndAtLineFeedWithOrWithoutCarriageReturn)
{
    using Lines = std::vector<std::string>;
    struct Case
    {
        const char* label;
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"CR LF", "120\r\n48 KB\r\nok\r\n2026-12-01\r\n", {"120", "48 KB", "ok", "2026-12-01"}},
        {"lone LF", "1\n2\n3\n4\n", {"1", "2", "3", "4"}},
        {"no final line end", "1\r\n2\n3\r\n4", {"1", "2", "3", "4"}},
        {"empty line counts", "1\r\n\r\n3\r\n4\r\n", {"1", "", "3", "4"}},
        {"blank last line is a fifth", "1\r\n2\r\n3\r\n4\r\n\r\n", {"1", "2", "3", "4", ""}},
        {"lone CR stays in the value", "a\rb\r\n", {"a\rb"}},
        {"CR CR LF keeps one CR", "a\r\r\n", {"a\r"}},
        {"empty file", "", {}},
        {"zero bytes kept", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
        {"quote and two-byte text", "it's \xBE\xF7\r\n", {"it's \xBE\xF7"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.lines, SplitLogLines(c.bytes)) << c.label;
}

TEST(UpdateRecord, ListColumnsAreDateCountSizeWithBlankAndState)
{
    UpdateRecord record;
    record.number = 9;
    record.count = "135";
    record.size = "52 KB";
    record.state = "done";
    record.date = "2026-11-20 18:40:12";
    std::array<std::string, 4> columns = UpdateListColumns(record);
    EXPECT_EQ("2026-11-20 18:40:12", columns[0]);
    EXPECT_EQ("135", columns[1]);
    EXPECT_EQ(" 52 KB", columns[2]);
    EXPECT_EQ("done", columns[3]);
}

TEST(VersionTexts, CharacterRanges)
{
    struct Case
    {
        const char* value;
        const char* program;
        const char* engine;
    } cases[] = {
        {"", "", ""},
        {"1.2", "1.2", ""},
        {"1.2.3.45", "1.2.3", ""},      // eight characters: the first five
        {"ENGINE 2026.", "ENGIN", ""},  // twelve characters: nothing from 12 on
        {"ENGINE 2026.12.15", "ENGIN", "12.15"},
        {"0123456789ABC", "01234", "C"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.program, ProgramVersionText(c.value)) << c.value;
        EXPECT_EQ(c.engine, EngineVersionText(c.value)) << c.value;
    }
}
