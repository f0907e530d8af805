#pragma once

// Appends the key rootName\path with everything below it to outFile in the REGEDIT4
// text format ("REGEDIT4" heads a file that is empty). An empty path exports the
// whole root; an unknown root name exports nothing. Keys that cannot be opened are
// left out; keys more than 100 levels below the starting key are not walked.
// A file that cannot be opened is reported in a message box.
// A key or value whose name no line of the format can carry (a line break in it) is
// left out, a key with everything below it. Returns how many were left out, or
// ExportFailed when the file could not be opened, written or closed: what it holds
// then is no export.
constexpr int ExportFailed = -1;
// What heads a file the export starts.
constexpr char RegExportHeader[] = "REGEDIT4\r\n";
int ExportKey(const char* rootName, const char* path, const char* outFile);
