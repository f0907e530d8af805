#pragma once

// True when path names an existing file that is not a directory.
bool FileExists(const char* path);
