/*
 * Checks the GDI and global-memory owner types against the platform itself. After an owner leaves
 * its scope or is reset, GetObjectType returns 0 for the handle it held, and GlobalFlags reports
 * an invalid handle for a freed block. Each scope block creates an owner, copies its raw handle
 * out, and inspects that handle once the block has ended. Release is the one path that hands a
 * handle back, so after calling it the test deletes or frees that handle itself.
 */
#include "ui/GdiObjects.h"
#include "ui/GlobalMemory.h"

#include <gtest/gtest.h>

// Each owner's release shows on the real platform: the handle stops being an object.
TEST(GdiOwners, ObjectsAndMemoryDcsAreDeletedWithTheirOwner)
{
    HBRUSH kept;
    HBRUSH replaced;
    {
        CBrushOwner brush(CreateSolidBrush(RGB(1, 2, 3)));
        replaced = brush.Get();
        ASSERT_EQ(GetObjectType(replaced), static_cast<DWORD>(OBJ_BRUSH));
        brush.Reset(CreateSolidBrush(RGB(4, 5, 6)));
        // GetObjectType returns 0 once a handle no longer names a GDI object, which is how every
        // deletion in this file is observed.
        EXPECT_EQ(GetObjectType(replaced), 0u) << "Reset deletes the object held before";
        kept = brush.Get();
        EXPECT_EQ(GetObjectType(kept), static_cast<DWORD>(OBJ_BRUSH));
    }
    EXPECT_EQ(GetObjectType(kept), 0u);

    HRGN detached;
    {
        CRegionOwner region(CreateRectRgn(0, 0, 10, 10));
        // Release gives up ownership and leaves the owner empty, so its destructor deletes nothing
        // and the region must be deleted by hand below.
        detached = region.Release();
        EXPECT_FALSE(region);
    }
    EXPECT_EQ(GetObjectType(detached), static_cast<DWORD>(OBJ_REGION)) << "a detached object outlives the owner";
    DeleteObject(detached);

    HDC memory;
    {
        CMemoryDcOwner dc(CreateCompatibleDC(nullptr));
        memory = dc.Get();
        ASSERT_EQ(GetObjectType(memory), static_cast<DWORD>(OBJ_MEMDC));
    }
    EXPECT_EQ(GetObjectType(memory), 0u);

    HDC pair;
    HBITMAP pairBitmap;
    {
        // MemoryDc holds both a memory DC and an 8 by 8 bitmap, and leaving the scope deletes both
        // of them.
        MemoryDc dc(nullptr, 8, 8);
        pair = dc.dc;
        pairBitmap = dc.bitmap;
        ASSERT_EQ(GetObjectType(pairBitmap), static_cast<DWORD>(OBJ_BITMAP));
    }
    EXPECT_EQ(GetObjectType(pair), 0u);
    EXPECT_EQ(GetObjectType(pairBitmap), 0u);
}

// The object selected before comes back when the selection's owner goes; a null object
// changes nothing.
TEST(GdiOwners, SelectionIsUndoneOnScopeExit)
{
    CMemoryDcOwner owner(CreateCompatibleDC(nullptr));
    HDC dc = owner.Get();
    HGDIOBJ before = GetCurrentObject(dc, OBJ_FONT);
    // The font is declared outside the inner scopes so that it outlives each selection and can be
    // checked afterwards.
    CFontOwner font(CreateFontA(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial"));
    ASSERT_TRUE(font);
    {
        SelectedObject selected(dc, font.Get());
        EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font.Get());
    }
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), before);
    {
        // With a null object nothing is selected, so there is nothing to restore either.
        SelectedObject none(dc, nullptr);
        EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), before);
    }
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), before);
    EXPECT_EQ(GetObjectType(font.Get()), static_cast<DWORD>(OBJ_FONT)) << "deselected, not deleted";
}

// A block is freed with its owner unless released to a new one.
TEST(GdiOwners, GlobalBlockIsFreedUnlessReleased)
{
    HGLOBAL freed;
    {
        CGlobalMemoryOwner block(GlobalAlloc(GMEM_MOVEABLE, 64));
        ASSERT_TRUE(block);
        freed = block.Get();
        // GlobalSize may report more than was asked for, hence the check for at least 64 rather
        // than exactly 64.
        EXPECT_GE(GlobalSize(freed), 64u);
    }
    EXPECT_EQ(GlobalFlags(freed), static_cast<UINT>(GMEM_INVALID_HANDLE));

    HGLOBAL released;
    {
        CGlobalMemoryOwner block(GlobalAlloc(GMEM_MOVEABLE, 64));
        released = block.Release();
        EXPECT_FALSE(block);
    }
    EXPECT_GE(GlobalSize(released), 64u);
    GlobalFree(released);
}
