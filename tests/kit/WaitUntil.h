#pragma once

#include <chrono>
#include <functional>

// Asks condition until it holds or timeout has passed, pausing `every` between two
// asks (none when it holds at once); a last ask at the deadline. Whether it held.
// A condition that needs messages pumped or samples something meanwhile does so itself.
// For helpers whose callers decide what a time-out means.
bool PollUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
               std::chrono::milliseconds every = std::chrono::milliseconds(50));

// The same for a wait that must end: on time-out the test fails at the caller's line.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
               std::chrono::milliseconds every = std::chrono::milliseconds(50), const char* file = __builtin_FILE(),
               int line = __builtin_LINE());
