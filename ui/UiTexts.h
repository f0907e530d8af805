#pragma once

#include "platform/SystemErrorText.h"

// Every text the window layer shows by itself.
inline constexpr char BrowserUnavailableText[] = "웹 페이지를 표시할 수 없습니다.";
// What a window or dialog procedure caught is shown as the program's system error
// (SystemErrorText) under this caption.
inline constexpr char WindowErrorCaption[] = "ZELKO";
