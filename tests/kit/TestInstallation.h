#pragma once

#include <initializer_list>
#include <string>

// A test's own installation in dir (a folder of the test, never the demo's): ProgramDir
// points at it, its settings file names the test seal key and nothing else, and the
// given folders (db, temp, ...) are there. Failures are fatal for the test, at the
// caller's line.
void MakeTestInstallation(const std::string& dir, std::initializer_list<const char*> folders,
                          const char* file = __builtin_FILE(), int line = __builtin_LINE());
