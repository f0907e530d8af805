#pragma once

#include <string>
#include <vector>

// The item string of a run from the page's eight list rows ("1" ticked, "0" not):
// rows 0 and 1, two "0", rows 2 to 7, then "1". Rows past the end count as not ticked.
std::string BuildItemString(const std::vector<bool>& rowsTicked);
