#include "update/RestartRequest.h"

#include <gtest/gtest.h>

namespace {
int g_calls;
void CountRestart()
{
    ++g_calls;
}
}

// The pages ask; only an installed hook acts, once per request.
TEST(RestartRequest, OnlyAnInstalledHookRestarts)
{
    g_calls = 0;
    SetRestartHook(nullptr);
    EXPECT_FALSE(RequestRestart());
    SetRestartHook(&CountRestart);
    EXPECT_TRUE(RequestRestart());
    EXPECT_TRUE(RequestRestart());
    EXPECT_EQ(g_calls, 2);
    SetRestartHook(nullptr);
    EXPECT_FALSE(RequestRestart());
    EXPECT_EQ(g_calls, 2);
}
