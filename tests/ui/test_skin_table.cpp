#include "ui/SkinTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {
const SkinImage* FindImage(const char* type, int id)
{
    int count = 0;
    const SkinImage* images = SkinImageTable(&count);
    for (int i = 0; i < count; ++i)
        if (images[i].id == id && std::strcmp(images[i].type, type) == 0)
            return &images[i];
    return nullptr;
}
}

// Every image a dialog names exists in the image table, and every dialog's buttons are distinct.
TEST(SkinTable, DialogsNameOnlyKnownImages)
{
    int count = 0;
    const DialogSkin* dialogs = DialogSkinTable(&count);
    EXPECT_EQ(count, 9);
    for (int d = 0; d < count; ++d)
    {
        const DialogSkin& dialog = dialogs[d];
        EXPECT_NE(FindImage(BackgroundType, dialog.backgroundId), nullptr) << dialog.templateId;
        std::set<int> controls;
        for (int i = 0; i < dialog.skinnedCount; ++i)
        {
            EXPECT_NE(FindImage(ButtonStripType, dialog.skinned[i].stripId), nullptr) << dialog.templateId;
            EXPECT_TRUE(controls.insert(dialog.skinned[i].controlId).second) << dialog.templateId;
        }
        for (int i = 0; i < dialog.bitmapCount; ++i)
            EXPECT_TRUE(controls.insert(dialog.bitmaps[i].controlId).second) << dialog.templateId;
        EXPECT_EQ(FindDialogSkin(dialog.templateId), &dialog);
    }
    EXPECT_EQ(FindDialogSkin(103), nullptr);
}

TEST(SkinTable, PopupsAreTitledRoundedAndDraggable)
{
    struct Case
    {
        int templateId;
        bool titled, rounded, drag;
    } cases[] = {
        {102, true, true, true},    {104, false, false, false}, {105, false, false, false},
        {106, false, false, false}, {107, false, false, false}, {108, true, true, true},
        {109, true, true, true},    {110, true, true, true},    {111, true, false, true},
    };
    for (const Case& c : cases)
    {
        const DialogSkin* skin = FindDialogSkin(c.templateId);
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(skin->title != nullptr, c.titled) << c.templateId;
        EXPECT_EQ(skin->rounded, c.rounded) << c.templateId;
        EXPECT_EQ(skin->dragByBackground, c.drag) << c.templateId;
    }
    EXPECT_STREQ(FindDialogSkin(102)->title, "ZELKO Main");
}

TEST(SkinTable, MainWindowTabsAndButtons)
{
    const DialogSkin* main = FindDialogSkin(102);
    const int expected[][2] = {{1000, 252}, {1001, 253}, {1002, 254}, {1003, 255}, {1004, 256},
                               {1007, 261}, {1012, 265}, {1014, 266}, {1015, 267}};
    ASSERT_EQ(main->skinnedCount, 9);
    for (const auto& e : expected)
    {
        bool found = false;
        for (int i = 0; i < main->skinnedCount; ++i)
            found |= main->skinned[i].controlId == e[0] && main->skinned[i].stripId == e[1];
        EXPECT_TRUE(found) << e[0];
    }
    EXPECT_NE(FindDialogSkin(107)->skinned[0].toolTip, nullptr);
}
