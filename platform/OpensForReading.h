#pragma once

#include <string>

// True when path names a file that opens for reading now (whatever other handles share).
bool OpensForReading(const std::string& path);
