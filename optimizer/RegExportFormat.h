#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Lines of the REGEDIT4 text the registry backup is written in. Every line ends in
// CR LF; texts are bytes in the system code page.

// True when a key or value name can stand on its line: a line break would end the
// line there and let the rest of the name read as lines of its own (even a section),
// and a zero byte would end the name. The text has no escape for either.
bool RegNameFits(const char* name, size_t length);

// "\r\n[<full key name>]\r\n": the section line of one key; empty when the name
// does not fit (RegNameFits).
std::string RegKeyLine(const std::string& fullName);

// Backslashes and double quotes preceded by a backslash.
std::string EscapeRegText(const std::string& text);

// "xx," per byte, a backslash and line end after every 21st byte past the first
// while more bytes follow (22 bytes on the first line, 21 on the others), then a
// line end.
std::string RegByteList(const unsigned char* data, size_t size);

// One value line: the name part ("\"name\" = ", or "@ = " for the default value)
// and the data part for the type. Text holding a control character, a REG_DWORD
// that is not exactly four bytes, and every type without a text form of its own is
// written as a hex(N) byte list of its real bytes. Empty when the name does not fit.
std::string RegValueLine(const std::string& name, uint32_t type, const unsigned char* data, size_t size);

// The same lines appended to out, for writers that fill one buffer with many lines.
// The key and value lines append nothing and return false for a name that does not fit.
bool AppendRegKeyLine(std::string& out, const char* fullName, size_t length);
void AppendEscapedRegText(std::string& out, const char* text, size_t length);
void AppendRegByteList(std::string& out, const unsigned char* data, size_t size);
bool AppendRegValueLine(std::string& out, const char* name, size_t nameLength, uint32_t type, const unsigned char* data,
                        size_t size);
