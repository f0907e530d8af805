/*
 * Checks the skin's image resources and the classes that load and draw them. Each test runs with
 * OLE initialised, because pictures load through the OLE picture object. Loading failures are
 * sorted into those that show an error message box, recorded by BoxRecorder, and those that fail
 * silently. Drawing is checked by rendering into memory DCs and comparing pixels.
 */
#include "tests/ui/UiTestHost.h"

#include "res/ImageIds.h"
#include "ui/BackGrdBmp.h"
#include "ui/GdiObjects.h"
#include "ui/Picture.h"
#include "ui/SkinBitmap.h"
#include "ui/SkinTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
class OleScope : public testing::Test
{
protected:
    // OLE is initialised for each test and undone after it, so each test gets its own OLE scope on
    // this thread.
    void SetUp() override { OleInitialize(nullptr); }
    void TearDown() override { OleUninitialize(); }
};
using SkinImages = OleScope;
}

// Every picture of the skin loads through the OLE picture object with its table size.
TEST_F(SkinImages, EveryImageLoadsWithItsSize)
{
    BoxRecorder boxes;
    int count = 0;
    // The tables give each resource's id, type and expected pixel size, and count receives the
    // number of entries.
    const SkinImage* images = SkinImageTable(&count);
    for (int i = 0; i < count; ++i)
    {
        CPicture picture;
        ASSERT_TRUE(picture.LoadFromResource(images[i].id, images[i].type)) << images[i].id;
        EXPECT_EQ(picture.Width(), images[i].width) << images[i].id;
        EXPECT_EQ(picture.Height(), images[i].height) << images[i].id;
        EXPECT_GT(picture.DataSize(), 0) << images[i].id;
    }
    EXPECT_TRUE(boxes.empty());

    int bitmaps = 0;
    const SkinBitmapSize* sizes = SkinBitmapTable(&bitmaps);
    for (int i = 0; i < bitmaps; ++i)
    {
        HBITMAP bitmap = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(sizes[i].id));
        ASSERT_NE(bitmap, nullptr) << sizes[i].id;
        BITMAP info;
        GetObjectA(bitmap, sizeof(info), &info);
        EXPECT_EQ(info.bmWidth, sizes[i].width) << sizes[i].id;
        EXPECT_EQ(info.bmHeight, sizes[i].height) << sizes[i].id;
        DeleteObject(bitmap);
    }
    // The main icon must load from the running module.
    EXPECT_NE(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_MAIN)), nullptr);
}

TEST_F(SkinImages, MissingResourceIsReportedUnderItsCaption)
{
    BoxRecorder boxes;
    CPicture picture;
    EXPECT_FALSE(picture.LoadFromResource(4711, ButtonStripType));
    ASSERT_EQ(boxes.size(), 1u);
    // A missing resource shows one error box whose text ends in a tab.
    EXPECT_EQ(boxes[0].text, "FindResource() Failed\t");
    EXPECT_EQ(boxes[0].caption, "CPicture Error");
    EXPECT_EQ(boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(picture.Width(), 0);

    // A strip that fails leaves a frame of no size.
    CBackGrdBmp strip;
    // LoadStrip fails the same way, adding a second box, and leaves both dimensions at zero.
    EXPECT_FALSE(strip.LoadStrip(4711, ButtonStripType));
    EXPECT_EQ(strip.FrameWidth(), 0);
    EXPECT_EQ(strip.StripHeight(), 0);
    EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(SkinImages, BytesThatAreNoPictureFailWithoutMessage)
{
    BoxRecorder boxes;
    CPicture picture;
    const char junk[] = "this is not a picture at all";
    // Bytes that are not a picture fail without a message box, unlike a missing resource.
    EXPECT_FALSE(picture.LoadFromBuffer(junk, sizeof(junk)));
    EXPECT_FALSE(picture.IsLoaded());
    EXPECT_EQ(picture.Width(), 0);
    EXPECT_TRUE(boxes.empty());

    CSkinBitmap bitmap;
    // CSkinBitmap reports a missing resource only through its return value and a null handle.
    EXPECT_FALSE(bitmap.LoadFromResource(4711, BackgroundType, nullptr, 0));
    EXPECT_EQ(bitmap.Handle(), nullptr);
    EXPECT_TRUE(boxes.empty());
}

// Backgrounds follow the screen's logical resolution; declared transparency comes out in the fill colour.
TEST_F(SkinImages, BackgroundsRenderAtScreenResolutionWithFill)
{
    ScreenDc screen;
    int dpiX = GetDeviceCaps(screen.dc, LOGPIXELSX), dpiY = GetDeviceCaps(screen.dc, LOGPIXELSY);
    CSkinBitmap main;
    ASSERT_TRUE(main.LoadFromResource(IDR_BG_MAIN, BackgroundType, nullptr, RGB(0, 0, 0)));
    SIZE size = main.Size();
    // The 701 by 500 image is taken at 96 DPI, converted to HIMETRIC, then converted back at the
    // screen's DPI. For example, at 120 DPI the width is MulDiv(18547, 120, 2540) = 876.
    EXPECT_EQ(size.cx, MulDiv(MulDiv(701, 2540, 96), dpiX, 2540));
    EXPECT_EQ(size.cy, MulDiv(MulDiv(500, 2540, 96), dpiY, 2540));
    // A second load into the same object fails while it holds a bitmap, so a new object is needed
    // for another fill colour.
    EXPECT_FALSE(main.LoadFromResource(IDR_BG_MAIN, BackgroundType, nullptr, 0)) << "holds a bitmap already";

    HDC dc = CreateCompatibleDC(screen.dc);
    HGDIOBJ old = SelectObject(dc, main.Handle());
    // The top-left pixel is transparent in the image, so it comes out in the fill colour passed to
    // LoadFromResource.
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0)) << "transparent corner in the fill colour";
    EXPECT_NE(GetPixel(dc, size.cx / 2, size.cy / 2), RGB(0, 0, 0));
    SelectObject(dc, old);
    DeleteDC(dc);

    CSkinBitmap red;
    ASSERT_TRUE(red.LoadFromResource(IDR_BG_MAIN, BackgroundType, nullptr, RGB(255, 0, 0)));
    dc = CreateCompatibleDC(screen.dc);
    old = SelectObject(dc, red.Handle());
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
    SelectObject(dc, old);
    DeleteDC(dc);
}

// Key-coloured pixels keep the target; every other pixel is the frame's own.
TEST_F(SkinImages, FramesDrawWithTheKeyColourTransparent)
{
    CBackGrdBmp strip;
    ASSERT_TRUE(strip.LoadStrip(IDR_BTN_APPLY, ButtonStripType));
    EXPECT_EQ(strip.FrameWidth(), 100);
    EXPECT_EQ(strip.StripHeight(), 35);

    ScreenDc screen;
    // The strip itself, for reference.
    MemoryDc reference(screen.dc, strip.StripWidth(), strip.StripHeight());
    CPicture picture;
    ASSERT_TRUE(picture.LoadFromResource(IDR_BTN_APPLY, ButtonStripType));
    RECT all = {0, 0, strip.StripWidth(), strip.StripHeight()};
    picture.Render(reference.dc, all);
    // The reference must show the key colour at its corner; otherwise the keyed branch below would
    // not be tested.
    ASSERT_EQ(GetPixel(reference.dc, 0, 0), RGB(0, 0, 255)) << "the strip's corner is the key colour";

    for (int frame = 0; frame < 4; ++frame)
    {
        MemoryDc target(screen.dc, 120, 50);
        RECT fill = {0, 0, 120, 50};
        HBRUSH green = CreateSolidBrush(RGB(0, 200, 0));
        FillRect(target.dc, &fill, green);
        DeleteObject(green);
        // 0xFF0000 as a COLORREF is blue, the strip's key colour, and the frame is drawn at x 10,
        // y 5 of the green target.
        strip.DrawFrame(target.dc, frame, 10, 5, 0xFF0000);
        int keyed = 0, own = 0;
        for (int y = 0; y < 35; ++y)
            for (int x = 0; x < 100; ++x)
            {
                // Frame n occupies x n·100 to n·100 + 99 of the strip.
                COLORREF source = GetPixel(reference.dc, frame * 100 + x, y);
                COLORREF drawn = GetPixel(target.dc, 10 + x, 5 + y);
                if (source == RGB(0, 0, 255))
                {
                    EXPECT_EQ(drawn, RGB(0, 200, 0)) << frame << " at " << x << "," << y;
                    ++keyed;
                }
                else
                {
                    EXPECT_EQ(drawn, source) << frame << " at " << x << "," << y;
                    ++own;
                }
            }
        EXPECT_GT(keyed, 0);
        // More than 3000 of a frame's 3500 pixels must be the frame's own, so the key colour
        // covers only a small part of it.
        EXPECT_GT(own, 3000);
        // The pixel just left of and above the frame's corner keeps the green fill.
        EXPECT_EQ(GetPixel(target.dc, 9, 4), RGB(0, 200, 0)) << "outside the frame untouched";
    }
}
