#pragma once

#include <string>
#include <vector>

// The service backup file: a count line, then one "name start-type" line per
// service; lines end in CR LF.

struct ServiceListEntry
{
    std::string name;
    int startType;
};

struct ServiceList
{
    bool hasCount = false;                  // false: no count could be read, nothing to restore
    double count = 0;                       // the count as written (read as a number)
    std::vector<ServiceListEntry> entries;  // up to the first line that does not read
};

std::string ServiceListCountLine(int count);
std::string ServiceListLine(const std::string& name, int startType);

// Reads as the restore reads: white-space separated words, the count first, then a
// name and an integer per service. Reading stops at the first word that does not
// read; at most count entries are taken.
ServiceList ParseServiceList(const std::string& text);
