/*
 * Polls a condition against a steady-clock deadline; WaitUntil adds only a non-fatal failure at
 * the caller's line.
 */
#include "tests/kit/WaitUntil.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

bool PollUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
               std::chrono::milliseconds every)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition())
    {
        auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return false;
        // The pause is capped by the time left, so the last ask falls at the deadline: timeout 30
        // ms, every 10 ms asks at about 0, 10, 20 and 30 ms.
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(every, deadline - now));
    }
    return true;
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
               std::chrono::milliseconds every, const char* file, int line)
{
    if (PollUntil(condition, timeout, every))
        return true;
    // Non-fatal, so the caller can still check what the wait left behind.
    GTEST_MESSAGE_AT_(file, line, ("still not so after " + std::to_string(timeout.count()) + " ms").c_str(),
                      testing::TestPartResult::kNonFatalFailure);
    return false;
}
