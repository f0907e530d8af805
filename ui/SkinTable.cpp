#include "ui/SkinTable.h"

#include "res/ImageIds.h"

namespace {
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

const SkinImage* SkinImageTable(int* count)
{
    *count = SkinCount(Images);
    return Images;
}

const SkinBitmapSize* SkinBitmapTable(int* count)
{
    *count = SkinCount(Bitmaps);
    return Bitmaps;
}
