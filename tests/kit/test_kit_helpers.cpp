// The kit's file helpers and waits: what they read and write, how soon a wait ends,
// and failures named at the caller's line.
#include "tests/kit/Files.h"
#include "tests/kit/ScratchDir.h"
#include "tests/kit/WaitUntil.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

TEST(KitFiles, WriteReadAndExistAsBytes)
{
    ScratchDir dir;
    // The length is given because the text holds a NUL; CR LF and 0xff check that nothing is
    // translated.
    const std::string bytes = std::string("a\0b\r\n\xff", 6);
    WriteWholeFile(dir.File("f.bin"), bytes);
    EXPECT_TRUE(FileExists(dir.File("f.bin")));
    // FileExists holds for a folder as well as a file.
    EXPECT_TRUE(FileExists(dir.Path())) << "a folder is there too";
    EXPECT_EQ(bytes, ReadWholeFile(dir.File("f.bin")));
    EXPECT_EQ(bytes, FileText(dir.File("f.bin")));
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.end()), WholeFileBytes(dir.File("f.bin")));
    WriteWholeFile(dir.File("f.bin"), "");
    EXPECT_EQ("", FileText(dir.File("f.bin"))) << "replaced, not appended";
    // A missing file reads as an empty string.
    EXPECT_FALSE(FileExists(dir.File("missing")));
    EXPECT_EQ("", ReadWholeFile(dir.File("missing")));
}

// The condition holds on its third ask; with 10 ms pauses that is far below the 5000 ms bound,
// which catches a wait that would run to its 10000 ms timeout.
TEST(KitWaits, EndAsSoonAsTheConditionHolds)
{
    int asked = 0;
    Clock::time_point start = Clock::now();
    EXPECT_TRUE(
        WaitUntil([&] { return ++asked == 3; }, std::chrono::milliseconds(10000), std::chrono::milliseconds(10)));
    EXPECT_EQ(3, asked);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(5000)) << "the wait went on after the condition held";
    asked = 0;
    // A zero timeout still asks once and returns what the condition said.
    EXPECT_TRUE(PollUntil([&] { return ++asked > 0; }, std::chrono::milliseconds(0)));
    EXPECT_EQ(1, asked) << "asked once even without time";
    // A condition that never holds makes PollUntil return false once its 30 ms have run out.
    EXPECT_FALSE(PollUntil([] { return false; }, std::chrono::milliseconds(30), std::chrono::milliseconds(10)));
}

TEST(KitHelpers, ReportFailuresAtTheCallersLine)
{
    ScratchDir dir;
    testing::TestPartResultArray failures;
    int waitLine = 0, readLine = 0, writeLine = 0;
    bool polled = true;
    {
        // Catches only this thread's failures, so the expected ones do not fail this test.
        testing::ScopedFakeTestPartResultReporter catcher(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        polled = PollUntil([] { return false; }, std::chrono::milliseconds(20), std::chrono::milliseconds(5));
        // Each helper takes its default file and line from the line where it is called, so the
        // expected line is the next one.
        waitLine = __LINE__ + 1;
        WaitUntil([] { return false; }, std::chrono::milliseconds(20), std::chrono::milliseconds(5));
        readLine = __LINE__ + 1;
        FileText(dir.File("missing"));
        writeLine = __LINE__ + 1;
        WriteWholeFile(dir.File("no folder\\f.txt"), "x");
    }
    EXPECT_FALSE(polled);
    // Three failures in order: the wait, the read of a missing file, the write into a missing
    // folder; PollUntil reports nothing.
    ASSERT_EQ(3, failures.size()) << "a poll that runs out fails nothing";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(std::string(__FILE__), failures.GetTestPartResult(i).file_name());
    EXPECT_EQ(waitLine, failures.GetTestPartResult(0).line_number());
    EXPECT_EQ(readLine, failures.GetTestPartResult(1).line_number());
    EXPECT_EQ(writeLine, failures.GetTestPartResult(2).line_number());
    // A timed-out wait is non-fatal, while a failed write is fatal.
    EXPECT_FALSE(failures.GetTestPartResult(0).fatally_failed());
    EXPECT_TRUE(failures.GetTestPartResult(2).fatally_failed());
}

}  // namespace
