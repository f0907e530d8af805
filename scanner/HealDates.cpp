#include "scanner/HealDates.h"

#include "scanner/ScannerTexts.h"

std::string DayText(const struct tm& day)
{
    char text[32];
    if (std::strftime(text, sizeof(text), "%Y%m%d", &day) == 0)
        return std::string();
    return text;
}

std::string DayTextBefore(const struct tm& today, int days)
{
    struct tm day = {};
    day.tm_year = today.tm_year;
    day.tm_mon = today.tm_mon;
    day.tm_mday = today.tm_mday - days;
    day.tm_hour = 12;  // noon: a daylight-saving shift never moves the date
    day.tm_isdst = -1;
    std::mktime(&day);
    return DayText(day);
}

std::string CureSummaryText(int cured)
{
    return std::string(CureSummaryStart) + std::to_string(cured) + CureSummaryEnd;
}

std::string ScanSummaryText(int found)
{
    return std::string(CureSummaryStart) + std::to_string(found) + ScanSummaryEnd;
}
