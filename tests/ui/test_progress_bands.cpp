/*
 * Exercises the pure layout of the banded progress fill: where each colour band starts and ends,
 * which colour it takes between the two end colours, when the bar falls back to its plain face,
 * and the percentage text. No window is involved, because LayoutProgressBands returns the bands,
 * filledWidth and backgroundLeft as plain values.
 */
#include "ui/ProgressBands.h"

#include <gtest/gtest.h>

namespace {
const BandColour Red = {255, 0, 0};
const BandColour Blue = {0, 0, 255};
}

// Width 300, range 0 to 100, red to blue: 255 bands of 300/255 pixels.
TEST(ProgressBands, WorkedExampleAtPositionOne)
{
    ProgressBandLayout layout = LayoutProgressBands(0, 100, 1, 300, Red, Blue);
    ASSERT_FALSE(layout.plain);
    // filledWidth is 300 · 1 / 100 = 3. Band edges are i · 300 / 255 with the fraction dropped, so
    // band 3 spans x 3 to 4, holds x 3, and is the last band drawn.
    EXPECT_EQ(layout.filledWidth, 3);
    ASSERT_EQ(layout.bands.size(), 4u);
    const int edges[][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(layout.bands[i].left, edges[i][0]) << i;
        EXPECT_EQ(layout.bands[i].right, edges[i][1]) << i;
    }
    // With 255 bands for a change of 255 in both red and blue, each band moves one unit per
    // component, so band 3 is red 255 − 3 and blue 0 + 3.
    EXPECT_EQ(layout.bands[3].colour, (BandColour{252, 0, 3}));
    EXPECT_EQ(layout.bands[0].colour, Red);
    EXPECT_EQ(layout.backgroundLeft, 4);
}

TEST(ProgressBands, BoundsShowThePlainFace)
{
    struct Case
    {
        int lower, upper, position;
        bool plain;
    } cases[] = {
        {0, 100, 0, true},  {0, 100, 100, true}, {0, 100, -5, true}, {0, 100, 150, true},
        {0, 100, 1, false}, {0, 100, 99, false}, {10, 20, 10, true}, {10, 20, 11, false},
    };
    // Positions at or below the lower bound, or at or above the upper one, give the plain face
    // with no bands. The 10..20 rows show that the lower bound need not be zero.
    for (const Case& c : cases)
    {
        ProgressBandLayout layout = LayoutProgressBands(c.lower, c.upper, c.position, 300, Red, Blue);
        EXPECT_EQ(layout.plain, c.plain) << c.lower << ".." << c.upper << " at " << c.position;
        if (c.plain)
        {
            EXPECT_TRUE(layout.bands.empty());
        }
    }
}

// The band holding the position is drawn whole; bands run left to right without gaps.
TEST(ProgressBands, BandsCoverUpToTheBandHoldingThePosition)
{
    for (int position : {1, 37, 50, 98, 99})
    {
        ProgressBandLayout layout = LayoutProgressBands(0, 100, position, 300, Red, Blue);
        ASSERT_FALSE(layout.bands.empty());
        for (size_t i = 1; i < layout.bands.size(); ++i)
            EXPECT_EQ(layout.bands[i].left, layout.bands[i - 1].right);
        const ProgressBand& last = layout.bands.back();
        EXPECT_LT(layout.filledWidth, last.right) << position;
        if (layout.bands.size() > 1)
        {
            // The filled width lies inside the last band: at or after the previous band's right
            // edge and before the last band's own right edge.
            EXPECT_GE(layout.filledWidth, layout.bands[layout.bands.size() - 2].right) << position;
        }
        EXPECT_EQ(layout.backgroundLeft, last.right);
    }
}

TEST(ProgressBands, ColoursOfTheDialogsStepPerComponent)
{
    // Scan dialog: 0x7775BE to red; the largest component difference sets the band count.
    BandColour start = BandColourFromRef(0x7775BE);
    EXPECT_EQ(start, (BandColour{0xBE, 0x75, 0x77}));
    ProgressBandLayout layout = LayoutProgressBands(0, 100, 99, 100, start, Red);
    // n = max(|190-255|, |117-0|, |119-0|) = 119 bands of 100/119 pixels; at 99 % the
    // last band (x 99 to 100) holds the position, so every band is drawn.
    ASSERT_EQ(layout.bands.size(), 119u);
    // The expected colours drop the fraction of each step. Green at band 1 is 117 − 117/119 ≈
    // 116.02, expected as 116; at band 118 it is about 0.98, expected as 0.
    EXPECT_EQ(layout.bands[1].colour, (BandColour{190, 116, 118}));
    EXPECT_EQ(layout.bands[118].colour, (BandColour{254, 0, 1}));
    EXPECT_EQ(layout.bands[118].right, 100);
}

TEST(ProgressBands, PercentText)
{
    struct Case
    {
        int position, upper;
        const char* text;
    } cases[] = {
        {99, 100, "99%"}, {1, 100, "1%"}, {1, 3, "33%"}, {2, 3, "67%"}, {50, 200, "25%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgressPercentText(c.position, c.upper), c.text);
}
