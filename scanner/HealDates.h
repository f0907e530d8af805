#pragma once

#include <ctime>
#include <string>

// Days of the cure history are "%Y%m%d" texts of the local date.
std::string DayText(const struct tm& day);

// The day `days` before `today`, as "%Y%m%d" (month and year ends are crossed).
std::string DayTextBefore(const struct tm& today, int days);

// "컴퓨터에 치명적인 [n]개의 SPYWARE,ADWARE,바이러스가 치료 되었습니다."
std::string CureSummaryText(int cured);

// "컴퓨터에 치명적인 [n]개의 SPYWARE,ADWARE,바이러스가 검사 되었습니다."
std::string ScanSummaryText(int found);
