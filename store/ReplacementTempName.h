#pragma once

#include <string>

// Names of the temporary files of the atomic replacement: "<destination>.<tick as eight
// lower-case hex digits><attempt as two digits>.tmp", beside the destination.

std::string ReplacementTempName(const std::string& destination, unsigned long tick, unsigned attempt);

// True when fileName (a bare name, no folder) has exactly that form after a non-empty
// destination name; such a file is a left-over of an interrupted replacement.
bool IsReplacementTempName(const std::string& fileName);
