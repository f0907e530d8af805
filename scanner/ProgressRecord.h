#pragma once

#include <string>

// One notification of a worker, queued for the scan dialog's window thread.
struct ProgressRecord
{
    int index = -1;  // cure: the item's position in the result list
    bool found = false;
    std::string name;
    std::string type;
    std::string grade;
    int percent = 0;
};
