#pragma once

#include <string>
#include <vector>

// Geometry of the gradient progress bar, free of the platform so it can be checked
// against worked examples: the colour bands up to (and including) the one that holds
// the position, and where the background begins.
struct BandColour
{
    int red, green, blue;
    bool operator==(const BandColour& o) const { return red == o.red && green == o.green && blue == o.blue; }
};

struct ProgressBand
{
    int left, right;  // x range [left, right)
    BandColour colour;
};

struct ProgressBandLayout
{
    bool plain = true;  // position at or beyond a bound: only the button face, no text
    int filledWidth = 0;
    std::vector<ProgressBand> bands;
    int backgroundLeft = -1;  // background from here to the client's right edge; -1: none
};

ProgressBandLayout LayoutProgressBands(int lower, int upper, int position, int clientWidth, BandColour start,
                                       BandColour end);

// "99%" for 99 of 100: position * 100 / upper, no decimals.
std::string ProgressPercentText(int position, int upper);

// Colour components of a COLORREF-style 0x00BBGGRR value.
BandColour BandColourFromRef(unsigned long colorref);
