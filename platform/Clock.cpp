#include "platform/Clock.h"

#include <mutex>

namespace {
std::mutex g_lock;
std::function<struct tm()> g_localTime;
std::function<DWORD()> g_tickCount;
}

struct tm LocalTimeNow()
{
    {
        std::lock_guard<std::mutex> hold(g_lock);
        if (g_localTime)
            return g_localTime();
    }
    SYSTEMTIME st;
    GetLocalTime(&st);
    return TmFromSystemTime(st);
}

struct tm TmFromSystemTime(const SYSTEMTIME& st)
{
    struct tm t = {};
    t.tm_year = st.wYear - 1900;
    t.tm_mon = st.wMonth - 1;
    t.tm_mday = st.wDay;
    t.tm_hour = st.wHour;
    t.tm_min = st.wMinute;
    t.tm_sec = st.wSecond;
    t.tm_wday = st.wDayOfWeek;
    t.tm_isdst = -1;
    return t;
}

DWORD TickCountNow()
{
    {
        std::lock_guard<std::mutex> hold(g_lock);
        if (g_tickCount)
            return g_tickCount();
    }
    return GetTickCount();
}

void SetTestClock(std::function<struct tm()> localTime, std::function<DWORD()> tickCount)
{
    std::lock_guard<std::mutex> hold(g_lock);
    g_localTime = std::move(localTime);
    g_tickCount = std::move(tickCount);
}

void FormatLocalTime(const char* format, char* out, size_t size)
{
    struct tm t = LocalTimeNow();
    if (strftime(out, size, format, &t) == 0 && size > 0)
        out[0] = '\0';
}
