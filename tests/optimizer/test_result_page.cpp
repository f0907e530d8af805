/*
 * Tests the result-page arithmetic and the integer-only template filler. ComputeResultScores turns
 * six counters into a before and an after score, and ComputeResultFigures derives
 * ResultFigureCount integers from the same counters. FillIntegerTemplate puts an int array into
 * the %d and %i conversions of a page, and CountIntegerConversions counts those conversions. The
 * last test checks that the shipped template takes exactly twelve values.
 */
#include "optimizer/IntegerTemplate.h"
#include "optimizer/ResultPageFigures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(ResultPage, FiguresFromCounters)
{
    struct Case
    {
        ResultCounts counts;
        double before;
        double after;
        int figures[ResultFigureCount];
    };
    // Each case gives the counters first, then the two scores, then the figures. In the first, the
    // second figure is 100 × 252 / 235 = 107.2, written as 107.
    const Case cases[] = {
        // The worked example: ratio 252 / 235.
        {{10, 4, 20, 30, 5, 2}, 235, 252, {100, 107, 10, 6, 5, 3, 56, 61, 20, 12, 10, 6}},
        // A worse score after is held at the score before: ratio exactly 1.
        {{1, 9, 0, 50, 0, 0}, 297, 297, {100, 100, 1, 0, 0, 0, 61, 61, 2, 0, 0, 0}},
        // Nothing found: both scores 300.
        {{0, 0, 0, 0, 0, 0}, 300, 300, {100, 100, 0, 0, 0, 0, 61, 61, 0, 0, 0, 0}},
        // Bars are capped at 61.
        {{40, 0, 0, 0, 35, 0}, 75, 300, {100, 400, 40, 40, 35, 35, 15, 61, 61, 61, 61, 61}},
        // A score before of 0 or below gives ratio 1, not a division by zero.
        {{100, 0, 0, 0, 0, 0}, 0, 300, {100, 100, 100, 100, 0, 0, 61, 61, 61, 61, 0, 0}},
        {{90, 0, 50, 0, 20, 0}, -80, 300, {100, 100, 90, 90, 20, 20, 61, 61, 61, 61, 40, 40}},
    };
    for (const Case& c : cases)
    {
        ResultScores scores = ComputeResultScores(c.counts);
        EXPECT_DOUBLE_EQ(c.before, scores.before);
        EXPECT_DOUBLE_EQ(c.after, scores.after);
        int figures[ResultFigureCount];
        ComputeResultFigures(c.counts, figures);
        EXPECT_EQ(std::vector<int>(c.figures, c.figures + ResultFigureCount),
                  std::vector<int>(figures, figures + ResultFigureCount))
            << "A=" << c.counts.foundAutomatic << " E=" << c.counts.startupExamined;
    }
}

TEST(ResultPage, TemplateTakesIntegersOnly)
{
    const int values[] = {7, -3, 12345};
    struct Case
    {
        const char* text;
        const char* expected;
    };
    // Only d and i conversions, with flags and width, are filled, so %03d with -3 gives "-03".
    // Precision, * width, length letters, other letters and a trailing lone % are copied as
    // written, and %% gives %. A conversion past the third value stays as text, and the fill still
    // succeeds.
    const Case cases[] = {
        {"%d|%d|%d", "7|-3|12345"},
        {"%i and %5d.", "7 and    -3."},
        {"%-4d|%03d", "7   |-03"},
        {"width:100%%", "width:100%"},
        {"%s %x %n %p %f", "%s %x %n %p %f"},
        {"%d %d %d %d", "7 -3 12345 %d"},
        {"%*d", "%*d"},
        {"%", "%"},
        {"end %", "end %"},
        {"%l", "%l"},
        {"%.2d", "%.2d"},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        std::string page;
        EXPECT_TRUE(FillIntegerTemplate(c.text, values, 3, page)) << c.text;
        EXPECT_EQ(c.expected, page) << c.text;
    }
}

// A zero byte is no flag character and no text: the template is refused whole.
TEST(ResultPage, TemplateWithAZeroByteIsRefused)
{
    const int values[] = {7, -3, 12345};
    // A zero byte anywhere, even outside a conversion, makes the fill fail. Page is cleared even
    // though it held text beforehand.
    const std::string cases[] = {
        std::string("%\0d", 3),
        std::string("%-\0d", 4),
        std::string("%0\0", 3),
        std::string("%\0", 2),
        std::string("before %d\0after %d", 19),
        std::string("\0", 1),
    };
    for (const std::string& text : cases)
    {
        std::string page = "left from before";
        EXPECT_FALSE(FillIntegerTemplate(text, values, 3, page)) << text.size();
        EXPECT_EQ("", page) << text.size();
    }
    // A zero byte between % and its letter keeps that pair from counting as a conversion.
    EXPECT_EQ(0u, CountIntegerConversions(std::string("%\0d %\0i", 7)));
    EXPECT_EQ(1u, CountIntegerConversions(std::string("%\0d %i", 6)));
}

TEST(ResultPage, ConversionsCounted)
{
    EXPECT_EQ(3u, CountIntegerConversions("%d %% %5i %s %-2d"));
    // %% is taken as one literal percent first, so the "d" after it starts no conversion.
    EXPECT_EQ(0u, CountIntegerConversions("100%% %%d"));
}

TEST(ResultPage, ShippedTemplateHasTwelveConversions)
{
    FILE* file = std::fopen(KWZ_TEST_DATA "/../../data/ProgressPage/result_base.htm", "rb");
    ASSERT_NE(nullptr, file);
    std::string text;
    char buffer[4096];
    // Reads in 4096-byte chunks until fread returns nothing.
    for (size_t got; (got = std::fread(buffer, 1, sizeof(buffer), file)) > 0;)
        text.append(buffer, got);
    std::fclose(file);
    EXPECT_LE(text.size(), 16384u) << "the engine reads at most 16384 bytes";
    EXPECT_EQ(12u, CountIntegerConversions(text));
    std::string page;
    // Twelve ones are enough to fill every conversion, so no %d is left in the page.
    ASSERT_TRUE(FillIntegerTemplate(text, std::vector<int>(12, 1).data(), 12, page));
    EXPECT_EQ(std::string::npos, page.find("%d"));
}
