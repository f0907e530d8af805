#pragma once

// Ends the first running process, in snapshot order, whose executable file name
// equals name (letter case and surrounding white space ignored; a path in the
// snapshot counts by its last component), with exit code 0xFFFFFFFF, then waits
// 100 ms. No match and every failure end silently.
void TerminateProcessByName(const char* name);
