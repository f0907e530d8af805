#pragma once

#include <cstddef>
#include <vector>

// Files larger than this are refused by every whole-file read, like damaged ones: no
// container or backup of ours comes near it, and a larger buffer may not be had at all.
constexpr size_t MaxWholeFileBytes = 256u * 1024 * 1024;

// Whole-file reads and writes through the ANSI file functions (paths in the system code page).
// False for a missing or unreadable file and for one above MaxWholeFileBytes.
bool ReadFileBytes(const char* path, std::vector<unsigned char>& bytes);

// Writes bytes to a new file beside path, then moves it over path in one step, so a
// failure at any point leaves the old file or the new one, never neither.
bool ReplaceFileBytes(const char* path, const unsigned char* data, size_t size);
