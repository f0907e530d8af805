#pragma once

#include <string>

// One quarantined file as the index records it.
struct QuarantineEntry
{
    int number = 0;               // shown by `quarantine list`, named by `restore N`
    std::string path;             // where the file was
    long long size = 0;           // its size in bytes
    std::string fileTime;         // its last write, local "%Y-%m-%d %H:%M:%S"
    long long writeTime = 0;      // the same as a FILETIME, to put it back exactly
    unsigned attributes = 0;      // its attributes
    int inputNo = -1;             // the signature item whose cure deleted it
    std::string container;        // the sealed copy's name in the quarantine folder
    long long quarantinedAt = 0;  // when it was kept, seconds of the local clock
    std::string quarantined;      // the same, local "%Y-%m-%d %H:%M:%S"
};
