#pragma once

#include <string>

// Text forms of paths the scanner compares: process and module paths come with
// backslashes, pattern paths are built with forward slashes.

// Each byte through the C library's toupper, as the process comparisons expect.
std::string UpperCased(const std::string& text);

// text with every `from` byte replaced by `to`.
std::string WithSeparator(const std::string& text, char from, char to);

// "C:/x/y.dll" or "C:\x" or "\\server\share\x": a path that names its drive or share.
bool IsAbsolutePath(const std::string& path);

// The last component after a slash or backslash ("C:/a/b.dll" -> "b.dll").
std::string LastPathComponent(const std::string& path);

// Whether a signature path part holds "*" or "?": the shell would expand either to
// every name it matches. Neither byte is ever the second byte of a CP949 character.
bool HasWildcard(const std::string& text);
