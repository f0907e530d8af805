#pragma once

#include <string>

// What the start-up manager decided about one entry, for a preview that changes nothing.
struct StartupEntryReport
{
    enum Kind
    {
        StartupFile,
        RunValue
    };

    Kind kind = StartupFile;
    std::string location;  // the Startup folder, or "<hive>\<key path>"
    std::string name;      // file name or value name
    std::string data;      // value data (empty for files)
    bool remove = false;
    std::string reason;
    // For Run values of a key that exists in two registry views (on 64-bit Windows):
    // the view it was found in, "32" or "64". Empty for files, shared keys and 32-bit Windows.
    std::string view;
};
