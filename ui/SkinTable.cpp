#include "ui/SkinTable.h"

#include "res/DialogIds.h"
#include "res/ImageIds.h"
#include "res/MainDlgIds.h"
#include "res/PageIds.h"
#include "res/PopupIds.h"
#include "ui/WindowTitle.h"

namespace {
const SkinnedButtonSkin MainButtons[] = {
    {IDC_MAIN_TAB_MALWARE, IDR_BTN_TAB_MALWARE, nullptr},   {IDC_MAIN_TAB_OPTIMIZE, IDR_BTN_TAB_OPTIMIZE, nullptr},
    {IDC_MAIN_TAB_HOME, IDR_BTN_TAB_HOME, nullptr},         {IDC_MAIN_TAB_SETTINGS, IDR_BTN_TAB_SETTINGS, nullptr},
    {IDC_MAIN_TAB_UPDATE, IDR_BTN_TAB_UPDATE, nullptr},     {IDC_MAIN_APPLY, IDR_BTN_APPLY, nullptr},
    {IDC_MAIN_MINIMIZE, IDR_BTN_MINIMIZE, nullptr},         {IDC_MAIN_CLOSE, IDR_BTN_CLOSE, nullptr},
    {IDC_MAIN_TASK_MANAGER, IDR_BTN_TASK_MANAGER, nullptr},
};
const SkinnedButtonSkin OptimizeButtons[] = {{IDC_OPT_OPTIMIZE, IDR_BTN_OPTIMIZE_START, nullptr},
                                             {IDC_OPT_RESTORE, IDR_BTN_RESTORE, nullptr},
                                             {IDC_OPT_START_PROGRAMS, IDR_BTN_START_PROGRAMS, nullptr}};
const BitmapButtonSkin OptimizeBitmaps[] = {{IDC_PAGE_VENDOR, IDB_VENDOR, IDB_VENDOR_DOWN},
                                            {IDC_OPT_REPORT, IDB_REPORT, IDB_REPORT_DOWN},
                                            {IDC_OPT_MAIL, IDB_MAIL, IDB_MAIL_DOWN}};
const SkinnedButtonSkin HomeButtons[] = {{IDC_HOME_HWINFO, IDR_BTN_HWINFO, nullptr}};
const BitmapButtonSkin HomeBitmaps[] = {{IDC_PAGE_VENDOR, IDB_VENDOR, IDB_VENDOR_DOWN},
                                        {IDC_HOME_REPORT, IDB_REPORT, IDB_REPORT_DOWN},
                                        {IDC_HOME_MAIL, IDB_MAIL, IDB_MAIL_DOWN}};
const BitmapButtonSkin SettingsBitmaps[] = {{IDC_PAGE_VENDOR, IDB_VENDOR, IDB_VENDOR_DOWN},
                                            {IDC_SET_REPORT, IDB_REPORT, IDB_REPORT_DOWN},
                                            {IDC_SET_BLOCK_LIST, IDB_BLOCK_LIST, IDB_BLOCK_LIST_DOWN},
                                            {IDC_SET_MAIL, IDB_MAIL, IDB_MAIL_DOWN}};
const SkinnedButtonSkin MalwareButtons[] = {{IDC_MALWARE_SCAN, IDR_BTN_SCAN_START, "무료 악성코드 검색 및 치료"}};
const BitmapButtonSkin MalwareBitmaps[] = {{IDC_PAGE_VENDOR, IDB_VENDOR, IDB_VENDOR_DOWN},
                                           {IDC_MALWARE_REPORT, IDB_REPORT, IDB_REPORT_DOWN},
                                           {IDC_MALWARE_MAIL, IDB_MAIL, IDB_MAIL_DOWN}};
const SkinnedButtonSkin ScanButtons[] = {{IDC_POPUP_MINIMIZE, IDR_BTN_MINIMIZE, nullptr},
                                         {IDC_POPUP_CLOSE, IDR_BTN_CLOSE, nullptr},
                                         {IDC_SCAN_STOP, IDR_BTN_STOP, nullptr},
                                         {IDC_SCAN_CURE, IDR_BTN_CURE, nullptr},
                                         {IDC_SCAN_CANCEL, IDR_BTN_CLOSE_WIDE, nullptr}};
const SkinnedButtonSkin ProgressButtons[] = {{IDC_POPUP_MINIMIZE, IDR_BTN_MINIMIZE, nullptr},
                                             {IDC_POPUP_CLOSE, IDR_BTN_CLOSE, nullptr},
                                             {IDC_PROGRESS_CLOSE, IDR_BTN_CLOSE_WIDE, nullptr}};
const SkinnedButtonSkin OptionButtons[] = {{IDC_POPUP_MINIMIZE, IDR_BTN_MINIMIZE, nullptr},
                                           {IDC_POPUP_CLOSE, IDR_BTN_CLOSE, nullptr}};
const BitmapButtonSkin OptionBitmaps[] = {{IDC_OPTIONS_RESET, IDB_RESET, IDB_RESET_DOWN},
                                          {IDC_OPTIONS_OK, IDB_OK, IDB_OK_DOWN},
                                          {IDC_OPTIONS_CANCEL, IDB_CANCEL, IDB_CANCEL_DOWN}};

#define KWZ_COUNT(a) static_cast<int>(sizeof(a) / sizeof((a)[0]))
// clang-format off
const DialogSkin Dialogs[] = {
    {IDD_MAIN, MainWindowTitle, IDR_BG_MAIN, MainButtons, KWZ_COUNT(MainButtons), nullptr, 0, true, true},
    {IDD_OPTIMIZE_PAGE, nullptr, IDR_BG_OPTIMIZE_PAGE, OptimizeButtons, KWZ_COUNT(OptimizeButtons), OptimizeBitmaps, KWZ_COUNT(OptimizeBitmaps), false, false},
    {IDD_HOME_PAGE, nullptr, IDR_BG_HOME_PAGE, HomeButtons, KWZ_COUNT(HomeButtons), HomeBitmaps, KWZ_COUNT(HomeBitmaps), false, false},
    {IDD_SETTINGS_PAGE, nullptr, IDR_BG_SETTINGS_PAGE, nullptr, 0, SettingsBitmaps, KWZ_COUNT(SettingsBitmaps), false, false},
    {IDD_MALWARE_PAGE, nullptr, IDR_BG_MALWARE_PAGE, MalwareButtons, KWZ_COUNT(MalwareButtons), MalwareBitmaps, KWZ_COUNT(MalwareBitmaps), false, false},
    {IDD_SCAN, "악성코드 검색 및 치료", IDR_BG_SCAN, ScanButtons, KWZ_COUNT(ScanButtons), nullptr, 0, true, true},
    {IDD_OPTIMIZE_PROGRESS, "ZELKO 시스템 최적화", IDR_BG_OPTIMIZE_PROGRESS, ProgressButtons, KWZ_COUNT(ProgressButtons), nullptr, 0, true, true},
    {IDD_RESTORE, "ZELKO 시스템 최적화 복구", IDR_BG_RESTORE, ProgressButtons, KWZ_COUNT(ProgressButtons), nullptr, 0, true, true},
    {IDD_OPTIMIZE_OPTIONS, "ZELKO 시스템 최적화 옵션", IDR_BG_OPTIMIZE_OPTIONS, OptionButtons, KWZ_COUNT(OptionButtons), OptionBitmaps, KWZ_COUNT(OptionBitmaps), false, true},
};
// clang-format on

const SkinImage Images[] = {
    {BackgroundType, IDR_BG_MAIN, 701, 500},
    {BackgroundType, IDR_BG_MALWARE_PAGE, 686, 331},
    {BackgroundType, IDR_BG_OPTIMIZE_PAGE, 686, 331},
    {BackgroundType, IDR_BG_HOME_PAGE, 686, 331},
    {BackgroundType, IDR_BG_SETTINGS_PAGE, 686, 331},
    {BackgroundType, IDR_BG_SCAN, 600, 489},
    {BackgroundType, IDR_BG_OPTIMIZE_PROGRESS, 600, 489},
    {BackgroundType, IDR_BG_RESTORE, 600, 231},
    {BackgroundType, IDR_BG_OPTIMIZE_OPTIONS, 583, 354},
    {ButtonStripType, IDR_BTN_SCAN_START, 812, 57},
    {ButtonStripType, IDR_BTN_TAB_MALWARE, 356, 28},
    {ButtonStripType, IDR_BTN_TAB_OPTIMIZE, 352, 28},
    {ButtonStripType, IDR_BTN_TAB_HOME, 304, 28},
    {ButtonStripType, IDR_BTN_TAB_SETTINGS, 280, 28},
    {ButtonStripType, IDR_BTN_TAB_UPDATE, 280, 28},
    {ButtonStripType, IDR_BTN_OPTIMIZE_START, 812, 53},
    {ButtonStripType, IDR_BTN_RESTORE, 428, 52},
    {ButtonStripType, IDR_BTN_HWINFO, 812, 56},
    {ButtonStripType, IDR_BTN_APPLY, 400, 35},
    {ButtonStripType, IDR_BTN_CURE, 400, 35},
    {ButtonStripType, IDR_BTN_STOP, 400, 35},
    {ButtonStripType, IDR_BTN_CLOSE_WIDE, 308, 35},
    {ButtonStripType, IDR_BTN_MINIMIZE, 64, 16},
    {ButtonStripType, IDR_BTN_CLOSE, 64, 16},
    {ButtonStripType, IDR_BTN_TASK_MANAGER, 96, 25},
    {ButtonStripType, IDR_BTN_START_PROGRAMS, 528, 34},
};

const SkinBitmapSize Bitmaps[] = {
    {IDB_VENDOR, 16, 16}, {IDB_VENDOR_DOWN, 16, 16}, {IDB_REPORT, 64, 20},     {IDB_REPORT_DOWN, 64, 20},
    {IDB_MAIL, 64, 20},   {IDB_MAIL_DOWN, 64, 20},   {IDB_BLOCK_LIST, 80, 22}, {IDB_BLOCK_LIST_DOWN, 80, 22},
    {IDB_CANCEL, 76, 24}, {IDB_CANCEL_DOWN, 76, 24}, {IDB_OK, 76, 24},         {IDB_OK_DOWN, 76, 24},
    {IDB_RESET, 76, 24},  {IDB_RESET_DOWN, 76, 24},
};
}

const DialogSkin* FindDialogSkin(int templateId)
{
    for (const DialogSkin& skin : Dialogs)
        if (skin.templateId == templateId)
            return &skin;
    return nullptr;
}

const DialogSkin* DialogSkinTable(int* count)
{
    *count = KWZ_COUNT(Dialogs);
    return Dialogs;
}

const SkinImage* SkinImageTable(int* count)
{
    *count = KWZ_COUNT(Images);
    return Images;
}

const SkinBitmapSize* SkinBitmapTable(int* count)
{
    *count = KWZ_COUNT(Bitmaps);
    return Bitmaps;
}
