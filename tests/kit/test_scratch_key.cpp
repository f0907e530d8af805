// The scratch key: named after the test, fresh at the start, gone with everything
// below it at the end; failures of the kit's helpers name the caller's line.
#include "tests/kit/RegText.h"
#include "tests/kit/ScratchKey.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// A root no key can be made below.
HKEY BadRoot()
{
    return reinterpret_cast<HKEY>(static_cast<INT_PTR>(0x7654321));
}

TEST(ScratchKey, IsNamedAfterTheTestFreshAndGoneAfter)
{
    const std::string expected = "Software\\KWZTest\\ScratchKey.IsNamedAfterTheTestFreshAndGoneAfter";
    WriteRegText(HKEY_CURRENT_USER, expected + "\\Stale\\Deeper", "left", "over");
    {
        ScratchKey key;
        EXPECT_EQ(expected, key.Path());
        EXPECT_EQ(HKEY_CURRENT_USER, key.Root());
        EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, expected));
        EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, expected + "\\Stale")) << "what an earlier run left is gone";
        WriteRegText(HKEY_CURRENT_USER, key.Sub("A\\B"), "v", "x");
        std::string text;
        EXPECT_TRUE(ReadRegText(key.Handle(), "A\\B", "v", &text));
        EXPECT_EQ("x", text);
    }
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, expected));
}

TEST(ScratchKey, KeepsAFixedNameWhenGivenOne)
{
    const std::string path = "Software\\KWZTest\\KitFixedName";
    WriteRegText(HKEY_CURRENT_USER, path + "\\Old", "v", "x");
    {
        ScratchKey key(HKEY_CURRENT_USER, path);
        EXPECT_EQ(path, key.Path());
        EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, path));
        EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, path + "\\Old"));
        WriteRegText(HKEY_CURRENT_USER, key.Sub("New\\Deeper"), "v", "x");
    }
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, path));
}

TEST(ScratchKey, RedirectsARootBelowItselfUntilItGoes)
{
    {
        ScratchKey key;
        key.Redirect(HKEY_LOCAL_MACHINE, "Machine");
        ASSERT_FALSE(HasFatalFailure()) << "not redirected: nothing is written to the machine's key";
        WriteRegText(HKEY_LOCAL_MACHINE, "Software\\KitRedirected", "v", "x");
        EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, key.Sub("Machine\\Software\\KitRedirected")));
    }
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, "Software\\KitRedirected"));
}

TEST(ScratchKey, HelpersReportFailuresAtTheCallersLine)
{
    testing::TestPartResultArray failures;
    int keyLine = 0, writeLine = 0;
    {
        testing::ScopedFakeTestPartResultReporter catcher(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        keyLine = __LINE__ + 1;
        ScratchKey key(BadRoot(), "Software\\KWZTest\\Unreachable");
        writeLine = __LINE__ + 1;
        WriteRegText(BadRoot(), "Software\\KWZTest\\Unreachable", "v", "x");
    }
    ASSERT_EQ(2, failures.size());
    EXPECT_EQ(std::string(__FILE__), failures.GetTestPartResult(0).file_name());
    EXPECT_EQ(keyLine, failures.GetTestPartResult(0).line_number());
    EXPECT_EQ(std::string(__FILE__), failures.GetTestPartResult(1).file_name());
    EXPECT_EQ(writeLine, failures.GetTestPartResult(1).line_number());
    EXPECT_TRUE(failures.GetTestPartResult(1).fatally_failed());
}

}  // namespace
