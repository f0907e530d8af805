#pragma once

// Every text the window layer shows by itself.
inline constexpr char BrowserUnavailableText[] = "웹 페이지를 표시할 수 없습니다.";
// What a window or dialog procedure caught, shown as the program's system error.
inline constexpr char WindowErrorText[] = "시스템 오류가 발생하였습니다. 잠시후에 다시 시도해 주십시오.";
inline constexpr char WindowErrorCaption[] = "ZELKO";
