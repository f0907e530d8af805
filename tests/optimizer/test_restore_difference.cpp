/*
 * Tests the helpers that render registry values as regedit-style text, compare backed-up values
 * with live data, list per-value differences for a key, and format those differences as report
 * lines and a message-box summary. Value builds a RegExportValue from raw bytes and Text renders
 * it through RegDataText, so each case reads as bytes in and export text out. CompareKeyValues
 * fills a vector of RestoreDifference records, which DifferenceLine, RestoreCheckReport and
 * RestoreCheckBoxText then turn into text.
 */
#include "optimizer/RestoreDifference.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Takes the data as a std::string so cases built with an explicit length can carry zero bytes,
// such as a trailing terminator.
RegExportValue Value(const std::string& name, uint32_t type, const std::string& data)
{
    RegExportValue value;
    value.name = name;
    value.type = type;
    value.data.assign(data.begin(), data.end());
    return value;
}

std::string Text(const RegExportValue& v)
{
    return RegDataText(v.type, v.data.data(), v.data.size());
}

}  // namespace

TEST(RestoreDifference, DataTextByType)
{
    struct Case
    {
        RegExportValue value;
        const char* text;
    };
    // Type 1 is quoted only when its text needs no escaping; a newline forces the hex(1) form.
    // Type 2 always shows as hex(2), and type 3 as plain hex, where empty data gives "hex:". Type
    // 4 becomes dword only with exactly four bytes, read little-endian (0a 00 00 00 gives
    // 0000000a); two bytes fall back to hex(4). Other types show their number in lowercase hex, so
    // 11 gives hex(b).
    const Case cases[] = {
        {Value("", 1, std::string("C:\\x\0", 5)), "\"C:\\x\""},
        {Value("", 1, "no zero"), "\"no zero\""},
        {Value("", 1, std::string("a\nb\0", 4)), "hex(1):61,0a,62,00"},
        {Value("", 2, std::string("%A%\0", 4)), "hex(2):25,41,25,00"},
        {Value("", 3, "\x01\xff"), "hex:01,ff"},
        {Value("", 3, ""), "hex:"},
        {Value("", 4, std::string("\x0a\0\0\0", 4)), "dword:0000000a"},
        {Value("", 4, "\x0a\x0b"), "hex(4):0a,0b"},
        {Value("", 11, "\x01"), "hex(b):01"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, Text(c.value));
}

TEST(RestoreDifference, SameDataComparesStringsToTheirFirstZero)
{
    struct Case
    {
        RegExportValue expected;
        uint32_t type;
        std::string live;
        bool same;
    };
    // Only type 1 is compared up to its first zero, so "abc\0junk" matches "abc". A type mismatch
    // always differs. Type 3 compares every byte, so a trailing zero counts.
    const Case cases[] = {
        {Value("", 1, std::string("abc\0", 4)), 1, "abc", true},
        {Value("", 1, std::string("abc\0", 4)), 1, std::string("abc\0junk", 8), true},
        {Value("", 1, std::string("abc\0", 4)), 1, "abd", false},
        {Value("", 1, std::string("abc\0", 4)), 2, std::string("abc\0", 4), false},
        {Value("", 3, std::string("ab\0", 3)), 3, "ab", false},
        {Value("", 3, "ab"), 3, "ab", true},
        {Value("", 4, std::string("\1\0\0\0", 4)), 4, std::string("\2\0\0\0", 4), false},
        {Value("", 3, ""), 3, "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.same,
                  SameRegData(c.expected, c.type, reinterpret_cast<const unsigned char*>(c.live.data()), c.live.size()))
            << Text(c.expected) << " vs " << c.live;
}

TEST(RestoreDifference, KeyValuesGiveOneRecordPerDifference)
{
    // Names match without regard to case ("Same" against "SAME"), so Same and the unnamed "d" give
    // no record. Changed differs in data, Gone is only in the backup, and Added is only live.
    std::vector<RegExportValue> expected = {Value("Same", 1, std::string("x\0", 2)),
                                            Value("Changed", 1, std::string("old\0", 4)),
                                            Value("Gone", 4, std::string("\1\0\0\0", 4)), Value("", 1, "d")};
    std::vector<RegExportValue> live = {Value("SAME", 1, "x"), Value("changed", 1, "new"), Value("Added", 3, "\x05"),
                                        Value("", 1, "d")};
    std::vector<RestoreDifference> kept;
    // With false, a value that only the live key has is not reported. With true it is, appended
    // after the others, so Added is the third record. The missing side is shown by the (없음)
    // marker.
    CompareKeyValues("HKEY_CURRENT_USER\\K", expected, live, false, kept);
    ASSERT_EQ(2u, kept.size());
    EXPECT_EQ("HKEY_CURRENT_USER\\K\tChanged\t\"old\"\t\"new\"", DifferenceLine(kept[0]));
    EXPECT_EQ("HKEY_CURRENT_USER\\K\tGone\tdword:00000001\t(없음)", DifferenceLine(kept[1]));

    std::vector<RestoreDifference> below;
    CompareKeyValues("HKEY_CURRENT_USER\\K", expected, live, true, below);
    ASSERT_EQ(3u, below.size()) << "a value of a listed key that the backup lacks would go";
    EXPECT_EQ("HKEY_CURRENT_USER\\K\tAdded\t(없음)\thex:05", DifferenceLine(below[2]));
}

TEST(RestoreDifference, LinesKeepTheirFourFields)
{
    // Tabs and CR/LF inside a field each become one space, so "n\r\nm" turns into "n  m" and every
    // record stays one line of four tab-separated fields. The report adds a header line and ends
    // each line with CRLF.
    RestoreDifference d = {"HKEY_CURRENT_USER\\A\tB", "n\r\nm", "\"x\"", "(없음)"};
    EXPECT_EQ("HKEY_CURRENT_USER\\A B\tn  m\t\"x\"\t(없음)", DifferenceLine(d));
    EXPECT_EQ("키\t값\t백업\t현재\r\nHKEY_CURRENT_USER\\A B\tn  m\t\"x\"\t(없음)\r\n", RestoreCheckReport({d}));
}

TEST(RestoreDifference, BoxShowsTheCountAtMostTenLinesAndTheReport)
{
    const std::string report = "C:\\ZELKO\\SystemBackup\\RestoreCheck.txt";
    std::vector<RestoreDifference> two = {{"HKEY_CURRENT_USER\\K", "A", "\"a\"", "\"b\""},
                                          {"KwzService", "시작 유형", "2", "4"}};
    EXPECT_EQ("시스템 복구가 끝났지만 백업과 다른 항목이 2개 남아 있습니다.\r\n\r\n"
              "HKEY_CURRENT_USER\\K / A: \"a\" -> \"b\"\r\n"
              "KwzService / 시작 유형: 2 -> 4\r\n\r\n"
              "전체 목록은 다음 파일에 있습니다: C:\\ZELKO\\SystemBackup\\RestoreCheck.txt\r\n"
              "시스템을 다시 시작하시면 적용됩니다.",
              RestoreCheckBoxText(two, report));
    EXPECT_NE(std::string::npos, RestoreCheckBoxText(two, "").find("전체 목록 파일을 쓰지 못하였습니다."));

    struct Case
    {
        size_t count;
        size_t recordLines;
        bool more;
    };
    // Up to ten records are all listed. Beyond ten, nine are listed plus a "... 외 N개" line with N
    // = count − 9; for example, 250 records give nine lines and N = 241.
    for (const Case& c : {Case{10, 10, false}, Case{11, 9, true}, Case{250, 9, true}})
    {
        std::vector<RestoreDifference> many(c.count, RestoreDifference{"HKEY_CURRENT_USER\\K", "", "(키)", "(없음)"});
        std::string text = RestoreCheckBoxText(many, report);
        size_t lines = 0;
        for (size_t at = text.find("HKEY_CURRENT_USER\\K: "); at != std::string::npos;
             at = text.find("HKEY_CURRENT_USER\\K: ", at + 1))
            ++lines;
        EXPECT_EQ(c.recordLines, lines) << c.count;
        EXPECT_EQ(c.more, text.find("... 외 " + std::to_string(c.count - 9) + "개\r\n") != std::string::npos)
            << c.count;
        EXPECT_NE(std::string::npos, text.find("항목이 " + std::to_string(c.count) + "개")) << c.count;
    }

    // A long record is cut, never inside a two-byte character.
    std::string longValue;
    // The value is 200 bytes of two-byte pairs. The record line is cut to at most 120 bytes, and
    // the part after the prefix keeps an even length, so no pair is split.
    for (int i = 0; i < 100; ++i)
        longValue += "\xb0\xaa";
    std::string text = RestoreCheckBoxText({{"HKEY_CURRENT_USER\\K", "x", longValue, "(없음)"}}, report);
    size_t from = text.find("HKEY_CURRENT_USER\\K / x: ");
    size_t end = text.find("\r\n", from);
    EXPECT_LE(end - from, 120u);
    EXPECT_EQ(0, (end - from - std::string("HKEY_CURRENT_USER\\K / x: ").size()) % 2);
}
