#include "ui/ProgressBands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
int Step(int from, int to, int i, int n)
{
    return static_cast<int>(std::trunc(from + static_cast<double>(i) * (to - from) / n));
}
}

ProgressBandLayout LayoutProgressBands(int lower, int upper, int position, int clientWidth, BandColour start,
                                       BandColour end)
{
    ProgressBandLayout layout;
    if (!(lower < position && position < upper) || upper == 0)
        return layout;
    layout.plain = false;
    layout.filledWidth = static_cast<int>(static_cast<double>(position) / upper * clientWidth);

    int n =
        std::max({std::abs(start.red - end.red), std::abs(start.green - end.green), std::abs(start.blue - end.blue)});
    if (n == 0)
    {
        // Equal colours: one band in that colour up to the position.
        layout.bands.push_back({0, layout.filledWidth, start});
        layout.backgroundLeft = layout.filledWidth;
        return layout;
    }
    double width = static_cast<double>(clientWidth) / n;
    for (int i = 0; i < n; ++i)
    {
        ProgressBand band;
        band.left = static_cast<int>(i * width);
        band.right = static_cast<int>((i + 1) * width);
        band.colour = {Step(start.red, end.red, i, n), Step(start.green, end.green, i, n),
                       Step(start.blue, end.blue, i, n)};
        layout.bands.push_back(band);
        if (layout.filledWidth < band.right)
        {
            layout.backgroundLeft = band.right;
            break;
        }
    }
    return layout;
}

std::string ProgressPercentText(int position, int upper)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.0f%%", upper ? position * 100.0 / upper : 0.0);
    return text;
}

BandColour BandColourFromRef(unsigned long colorref)
{
    return {static_cast<int>(colorref & 0xFF), static_cast<int>((colorref >> 8) & 0xFF),
            static_cast<int>((colorref >> 16) & 0xFF)};
}
