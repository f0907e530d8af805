#include "ui/SkinTable.h"

#include "app/MainDlgSkin.h"
#include "optimizer/OptimizerSkins.h"
#include "res/DialogIds.h"
#include "res/ImageIds.h"
#include "res/MainDlgIds.h"
#include "scanner/ScanDlgSkin.h"
#include "ui/HomePageSkin.h"
#include "update/PageSkins.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {
// The skin each dialog declares.
const DialogSkin* const Dialogs[] = {&MainDialogSkin,       &OptimizePageSkin, &HomePageSkin,
                                     &SettingsPageSkin,     &MalwarePageSkin,  &ScanDialogSkin,
                                     &OptimizeProgressSkin, &RestoreSkin,      &OptimizeOptionsSkin};

const DialogSkin* FindDialogSkin(int templateId)
{
    for (const DialogSkin* skin : Dialogs)
        if (skin->templateId == templateId)
            return skin;
    return nullptr;
}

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
    const int count = static_cast<int>(sizeof Dialogs / sizeof Dialogs[0]);
    EXPECT_EQ(count, 9);
    for (int d = 0; d < count; ++d)
    {
        const DialogSkin& dialog = *Dialogs[d];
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
    const int noSkinTemplate = 103;  // a template number between the main window and the pages
    EXPECT_EQ(FindDialogSkin(noSkinTemplate), nullptr);
}

TEST(SkinTable, PopupsAreTitledRoundedAndDraggable)
{
    struct Case
    {
        int templateId;
        bool titled, rounded, drag;
    } cases[] = {
        {IDD_MAIN, true, true, true},
        {IDD_OPTIMIZE_PAGE, false, false, false},
        {IDD_HOME_PAGE, false, false, false},
        {IDD_SETTINGS_PAGE, false, false, false},
        {IDD_MALWARE_PAGE, false, false, false},
        {IDD_SCAN, true, true, true},
        {IDD_OPTIMIZE_PROGRESS, true, true, true},
        {IDD_RESTORE, true, true, true},
        {IDD_OPTIMIZE_OPTIONS, true, false, true},
    };
    for (const Case& c : cases)
    {
        const DialogSkin* skin = FindDialogSkin(c.templateId);
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(skin->title != nullptr, c.titled) << c.templateId;
        EXPECT_EQ(skin->rounded, c.rounded) << c.templateId;
        EXPECT_EQ(skin->dragByBackground, c.drag) << c.templateId;
    }
    EXPECT_STREQ(FindDialogSkin(IDD_MAIN)->title, "ZELKO Main");
}

TEST(SkinTable, MainWindowTabsAndButtons)
{
    const DialogSkin* main = FindDialogSkin(IDD_MAIN);
    const int expected[][2] = {
        {IDC_MAIN_TAB_MALWARE, IDR_BTN_TAB_MALWARE},  {IDC_MAIN_TAB_OPTIMIZE, IDR_BTN_TAB_OPTIMIZE},
        {IDC_MAIN_TAB_HOME, IDR_BTN_TAB_HOME},        {IDC_MAIN_TAB_SETTINGS, IDR_BTN_TAB_SETTINGS},
        {IDC_MAIN_TAB_UPDATE, IDR_BTN_TAB_UPDATE},    {IDC_MAIN_APPLY, IDR_BTN_APPLY},
        {IDC_MAIN_MINIMIZE, IDR_BTN_MINIMIZE},        {IDC_MAIN_CLOSE, IDR_BTN_CLOSE},
        {IDC_MAIN_TASK_MANAGER, IDR_BTN_TASK_MANAGER}};
    ASSERT_EQ(main->skinnedCount, 9);
    for (const auto& e : expected)
    {
        bool found = false;
        for (int i = 0; i < main->skinnedCount; ++i)
            found |= main->skinned[i].controlId == e[0] && main->skinned[i].stripId == e[1];
        EXPECT_TRUE(found) << e[0];
    }
    EXPECT_NE(FindDialogSkin(IDD_MALWARE_PAGE)->skinned[0].toolTip, nullptr);
}
