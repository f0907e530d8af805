#pragma once

#include <array>
#include <string>

// One row of the update history table sysupdate.
struct UpdateRecord
{
    int number = 0;     // up_no
    std::string count;  // objects in the update
    std::string size;
    std::string state;  // status text
    std::string date;
};

// The update list shows at most this many rows, the highest numbers first.
const int UpdateListRows = 5;

// The texts of the list's four columns: date, count, " " + size, state.
std::array<std::string, 4> UpdateListColumns(const UpdateRecord& record);
