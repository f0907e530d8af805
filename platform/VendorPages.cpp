/*
 * Joins site and path by trimming every trailing slash from the site and making the path start
 * with exactly one slash.
 */
#include "platform/VendorPages.h"

std::string VendorPageAddress(const std::string& site, const char* path)
{
    std::string address = site;
    while (!address.empty() && address.back() == '/')
        address.pop_back();
    std::string tail = path ? path : "";
    if (tail.empty() || tail.front() != '/')
        tail.insert(tail.begin(), '/');
    return address + tail;
}
