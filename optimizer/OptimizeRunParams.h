#pragma once

#include "optimizer/OptimizeProgress.h"

#include <string>

// The run context the progress dialog fills and hands to COptimizer::Run.
struct OptimizeRunParams
{
    int mode = 1;                           // selects the service rows (Category); stored as Mode
    std::string items;                      // eleven "1"/"0": the clean-ups ticked
    std::string options;                    // six digits of the options dialog and connection type
    int stop = 0;                           // non-zero: the run stops at its next check
    IOptimizeProgress* progress = nullptr;  // may be null: nothing is shown
};
