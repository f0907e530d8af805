#pragma once

#include <string>

// File-level seal and unseal for the tool. Under Windows these are the system's own
// Seal and Unseal; natively the same container bytes are made with the standard file API.
bool SealFile(const std::string& plainPath, const std::string& containerPath, const std::string& keyText,
              std::string& error);
bool UnsealFile(const std::string& containerPath, const std::string& plainPath, const std::string& keyText,
                std::string& error);

// Whether the file is a container that opens with this key (a plain file, a missing
// one or one of another key is not).
bool IsContainerForKey(const std::string& path, const std::string& keyText);

// Whether the file is what unseal writes: a database of the system's format (or an
// empty file).
bool IsPlainDatabase(const std::string& path);
