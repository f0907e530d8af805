#include "optimizer/ItemString.h"

std::string BuildItemString(const std::vector<bool>& rowsTicked)
{
    std::string items;
    for (size_t row = 0; row < 8; ++row)
        items += row < rowsTicked.size() && rowsTicked[row] ? '1' : '0';
    // Positions 2 and 3 are no row of the list; the last step always runs.
    items.insert(2, "0");
    items.insert(3, "0");
    return items + "1";
}
