#pragma once

#include <string>
#include <vector>

// The seal key of every test installation, as its settings file names it.
extern const char TestSealKeyText[];

// Makes a database from SQL statements and seals it into containerPath (under the seal
// key of the installation ProgramDir points at); the plain file beside it goes.
void MakeSealedDb(const std::string& containerPath, const std::vector<std::string>& statements,
                  const char* file = __builtin_FILE(), int line = __builtin_LINE());

// The rows of a query on a fresh unsealed copy of a container, columns joined by '|',
// NULL as nullText. A container that cannot be unsealed fails the test.
std::vector<std::string> QuerySealedDb(const std::string& containerPath, const std::string& sql,
                                       const char* nullText = "NULL", const char* file = __builtin_FILE(),
                                       int line = __builtin_LINE());
