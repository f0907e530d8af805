#include "update/AppSettings.h"
#include "update/ConfigRowReader.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Rows = std::vector<std::pair<const char*, const char*>>;

}  // namespace

TEST(ConfigRowReader, RowsFillFlagsStartPageAndMark)
{
    struct Case
    {
        const char* label;
        Rows rows;
        const char* digits;
        const char* startPage;
        int created;
    } cases[] = {
        {"shipped rows",
         {{"1", "1"},
          {"2", "1"},
          {"3", "0"},
          {"4", "1"},
          {"5", "0"},
          {"6", "1"},
          {"7", "0"},
          {"8", "1"},
          {"15", "about:blank"},
          {"100", "1"}},
         "11010101",
         "about:blank",
         1},
        {"no row 100", {{"1", "1"}, {"15", "http://a.test/"}}, "10000000", "http://a.test/", 0},
        {"rows fill the next flag in order", {{"0", "1"}, {"3", "1"}, {"9", "1"}}, "11100000", "", 0},
        {"beyond eight flags ignored",
         {{"1", "1"},
          {"2", "1"},
          {"3", "1"},
          {"4", "1"},
          {"5", "1"},
          {"6", "1"},
          {"7", "1"},
          {"8", "1"},
          {"9", "0"},
          {"10", "0"}},
         "11111111",
         "",
         0},
        {"values read as integers", {{"1", "1x"}, {"2", ""}, {"100", "0"}}, "10000000", "", 0},
        {"null columns", {{nullptr, nullptr}, {"100", nullptr}}, "00000000", "", 0},
    };
    for (const Case& c : cases)
    {
        AppSettings settings;
        CConfigRowReader reader(settings);
        for (const auto& row : c.rows)
            reader.Add(row.first, row.second);
        EXPECT_EQ(c.digits, InitDigits(settings)) << c.label;
        EXPECT_EQ(c.startPage, settings.startPage) << c.label;
        EXPECT_EQ(c.created, reader.Created()) << c.label;
    }
}

TEST(AppSettings, InitDigitsRunFromFlagOneToEight)
{
    AppSettings settings;
    const int flags[] = {0, 0, 1, 1, 1, 0, 1, 0};
    for (int n = 1; n <= 8; ++n)
        settings.SetFlag(n, flags[n - 1]);
    EXPECT_EQ("00111010", InitDigits(settings));
    EXPECT_EQ(1, settings.Flag(AppSettings::StartWithWindowsFlag));

    struct Case
    {
        const char* text;
        bool ok;
    } cases[] = {{"00111010", true},  {"11111111", true}, {"0011101", false}, {"001110100", false},
                 {"0011102a", false}, {"", false},        {"0011 010", false}};
    for (const Case& c : cases)
    {
        AppSettings parsed;
        parsed.SetFlag(AppSettings::ConfirmBeforeCureFlag, 7);
        EXPECT_EQ(c.ok, ParseInitDigits(c.text, parsed)) << c.text;
        if (c.ok)
            EXPECT_EQ(c.text, InitDigits(parsed));
        else
            EXPECT_EQ(7, parsed.Flag(AppSettings::ConfirmBeforeCureFlag)) << "a refused text leaves the record alone";
    }
}

TEST(AppSettings, BlankStartPageInAnyLetterCase)
{
    struct Case
    {
        const char* text;
        bool blank;
    } cases[] = {{"about:blank", true},   {"ABOUT:BLANK", true}, {"About:Blank", true},   {" about:blank", false},
                 {"about:blank/", false}, {"", false},           {"http://a.test", false}};
    for (const Case& c : cases)
        EXPECT_EQ(c.blank, IsBlankStartPage(c.text)) << c.text;
}

TEST(AppSettings, LongStartPageIsCutAtACharacterBoundary)
{
    AppSettings settings;
    EXPECT_TRUE(settings.SetStartPage("http://example.test/it's"));
    EXPECT_EQ("http://example.test/it's", settings.startPage);

    std::string exact(AppSettings::StartPageMaxBytes, 'a');
    EXPECT_TRUE(settings.SetStartPage(exact));
    EXPECT_EQ(exact, settings.startPage);

    // 118 ASCII bytes, then two-byte characters: the one that would straddle byte 119 goes.
    std::string text = std::string(118, 'a') + "\xC7\xD1\xB1\xDB";
    EXPECT_FALSE(settings.SetStartPage(text));
    EXPECT_EQ(std::string(118, 'a'), settings.startPage);
    text = std::string(117, 'a') + "\xC7\xD1\xB1\xDB";
    EXPECT_FALSE(settings.SetStartPage(text));
    EXPECT_EQ(std::string(117, 'a') + "\xC7\xD1", settings.startPage);
}
