#pragma once

#include <string>
#include <vector>

// Whole-file reads and writes for fixtures and checks, independent of the code under
// test (plain C file functions: paths in the system code page, as the program's own).
// Failures are reported at the caller's line.

// The file's bytes, or an empty text when it cannot be read (for files that may be absent).
std::string ReadWholeFile(const std::string& path);

// The file's bytes; a file that cannot be read fails the test at the caller's line.
std::string FileText(const std::string& path, const char* file = __builtin_FILE(), int line = __builtin_LINE());

// Makes or replaces the file with these bytes; a failure is fatal for the test.
void WriteWholeFile(const std::string& path, const std::string& bytes, const char* file = __builtin_FILE(),
                    int line = __builtin_LINE());

// A file or a folder is at the path.
bool FileExists(const std::string& path);

// The same bytes as ReadWholeFile, for comparisons of binary files.
std::vector<unsigned char> WholeFileBytes(const std::string& path);
