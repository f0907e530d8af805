#pragma once

#include <windows.h>

#include <ctime>
#include <functional>

// The clock seam: local time for names and dates, the tick count for seeds and pacing.
struct tm LocalTimeNow();
DWORD TickCountNow();

// Tests replace either source; an empty function restores the real clock.
void SetTestClock(std::function<struct tm()> localTime, std::function<DWORD()> tickCount);

// A SYSTEMTIME as a struct tm (day of week included, daylight saving left to mktime).
struct tm TmFromSystemTime(const SYSTEMTIME& st);

// strftime of the current local time.
void FormatLocalTime(const char* format, char* out, size_t size);
