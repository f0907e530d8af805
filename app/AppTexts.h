#pragma once

// Every text the suite's own layer (header commands, sibling programs, live update)
// shows by itself. The main window's title is the window layer's (ui/WindowTitle.h).
inline constexpr char LaunchFailedCaption[] = "ZELKO";
inline constexpr char LaunchFailedText[] = "프로그램을 실행하지 못했습니다. 잠시후 다시 시도해 주십시오.";
