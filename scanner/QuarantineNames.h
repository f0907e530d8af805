#pragma once

#include <string>

// The names the quarantine gives and takes. The index is read from disk, so its rows
// are outside input: a row is taken only in the exact form the quarantine writes.

// The container name the quarantine gives entry number: "<number>.xdb".
std::string QuarantineContainerName(int number);

// The number of a name of that exact form (no sign, no leading zero, no other
// characters), or 0.
int QuarantineContainerNumber(const std::string& name);

// An absolute drive path ("C:\..." with either separator) with no "." or ".." step,
// no empty step, no further ":" and no control character.
bool IsQuarantinePath(const std::string& path);

// The working name of one restore: "restore-<process id>-<tick>.tmp" (eight hex digits each).
std::string QuarantineWorkingName(unsigned long processId, unsigned long tick);

// True for a working name of that form, or the single "restore.tmp" of earlier
// versions: left-overs of a restore that did not end, deleted by housekeeping.
bool IsQuarantineWorkingName(const std::string& name);

// "index.set-aside-<YYYYMMDD-HHMMSS>[-<n>].xdb": an index that did not read.
std::string SetAsideIndexName(const std::string& stamp, int attempt);
const char SetAsideIndexPattern[] = "index.set-aside-*.xdb";
