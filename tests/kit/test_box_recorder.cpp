// The recorded message box: what it records, how it answers, and that it puts the
// previous handler back.
#include "tests/kit/BoxRecorder.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// A made-up handle, never a window: it is only recorded and compared.
HWND Owner()
{
    return reinterpret_cast<HWND>(static_cast<INT_PTR>(0x1234));
}

// The default answer is IDOK whatever buttons the type asks for; null text and caption are
// recorded as empty strings.
TEST(BoxRecorder, RecordsEveryPartAndAnswersOkByDefault)
{
    BoxRecorder boxes;
    EXPECT_EQ(IDOK, ShowMessageBox(Owner(), "text", "caption", MB_YESNO | MB_ICONERROR));
    EXPECT_EQ(IDOK, ShowMessageBox(nullptr, nullptr, nullptr, MB_OK));
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ(Owner(), boxes[0].owner);
    EXPECT_EQ("text", boxes[0].text);
    EXPECT_EQ("caption", boxes[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_YESNO | MB_ICONERROR), boxes[0].type);
    EXPECT_EQ(nullptr, boxes[1].owner);
    EXPECT_EQ("", boxes[1].text);
    EXPECT_EQ("", boxes[1].caption);
    boxes.clear();
    EXPECT_TRUE(boxes.empty());
}

// Answer sets one reply for the boxes that follow; AnswerWith decides box by box; a later Answer
// replaces the function. All five boxes are recorded.
TEST(BoxRecorder, AnswersAsToldForAllOrPerBox)
{
    BoxRecorder boxes(IDCANCEL);
    EXPECT_EQ(IDCANCEL, ShowMessageBox(nullptr, "a", "c", MB_OKCANCEL));
    boxes.Answer(IDNO);
    EXPECT_EQ(IDNO, ShowMessageBox(nullptr, "b", "c", MB_YESNO));
    boxes.AnswerWith([](const RecordedBox& box) { return box.text == "yes" ? IDYES : IDNO; });
    EXPECT_EQ(IDYES, ShowMessageBox(nullptr, "yes", "c", MB_YESNO));
    EXPECT_EQ(IDNO, ShowMessageBox(nullptr, "no", "c", MB_YESNO));
    boxes.Answer(IDOK);
    EXPECT_EQ(IDOK, ShowMessageBox(nullptr, "yes", "c", MB_OK));
    EXPECT_EQ(5u, boxes.size());
}

// While inner lives it answers and records alone; once it is gone outer answers again and has seen
// only its own box.
TEST(BoxRecorder, PutsThePreviousHandlerBack)
{
    BoxRecorder outer(IDABORT);
    {
        BoxRecorder inner(IDRETRY);
        EXPECT_EQ(IDRETRY, ShowMessageBox(nullptr, "inner", "c", MB_OK));
        EXPECT_EQ(1u, inner.size());
    }
    EXPECT_EQ(IDABORT, ShowMessageBox(nullptr, "outer", "c", MB_OK));
    ASSERT_EQ(1u, outer.size());
    EXPECT_EQ("outer", outer[0].text);
}

// 200 boxes from each of two threads must all be recorded: 400, none lost.
TEST(BoxRecorder, RecordsBoxesOfOtherThreads)
{
    BoxRecorder boxes;
    std::thread first([] {
        for (int i = 0; i < 200; ++i)
            ShowMessageBox(nullptr, "first", "c", MB_OK);
    });
    std::thread second([] {
        for (int i = 0; i < 200; ++i)
            ShowMessageBox(nullptr, "second", "c", MB_OK);
    });
    first.join();
    second.join();
    EXPECT_EQ(400u, boxes.Boxes().size());
}

}  // namespace
