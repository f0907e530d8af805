#include "optimizer/OptimizerSkins.h"

#include "res/DialogIds.h"
#include "res/ImageIds.h"
#include "res/PageIds.h"
#include "res/PopupIds.h"

namespace {
const SkinnedButtonSkin OptimizeButtons[] = {{IDC_OPT_OPTIMIZE, IDR_BTN_OPTIMIZE_START, nullptr},
                                             {IDC_OPT_RESTORE, IDR_BTN_RESTORE, nullptr},
                                             {IDC_OPT_START_PROGRAMS, IDR_BTN_START_PROGRAMS, nullptr}};
const BitmapButtonSkin OptimizeBitmaps[] = {{IDC_PAGE_VENDOR, IDB_VENDOR, IDB_VENDOR_DOWN},
                                            {IDC_OPT_REPORT, IDB_REPORT, IDB_REPORT_DOWN},
                                            {IDC_OPT_MAIL, IDB_MAIL, IDB_MAIL_DOWN}};
const SkinnedButtonSkin ProgressButtons[] = {{IDC_POPUP_MINIMIZE, IDR_BTN_MINIMIZE, nullptr},
                                             {IDC_POPUP_CLOSE, IDR_BTN_CLOSE, nullptr},
                                             {IDC_PROGRESS_CLOSE, IDR_BTN_CLOSE_WIDE, nullptr}};
const SkinnedButtonSkin OptionButtons[] = {{IDC_POPUP_MINIMIZE, IDR_BTN_MINIMIZE, nullptr},
                                           {IDC_POPUP_CLOSE, IDR_BTN_CLOSE, nullptr}};
const BitmapButtonSkin OptionBitmaps[] = {{IDC_OPTIONS_RESET, IDB_RESET, IDB_RESET_DOWN},
                                          {IDC_OPTIONS_OK, IDB_OK, IDB_OK_DOWN},
                                          {IDC_OPTIONS_CANCEL, IDB_CANCEL, IDB_CANCEL_DOWN}};
}

// clang-format off
const DialogSkin OptimizePageSkin = {IDD_OPTIMIZE_PAGE, nullptr, IDR_BG_OPTIMIZE_PAGE, OptimizeButtons, SkinCount(OptimizeButtons), OptimizeBitmaps, SkinCount(OptimizeBitmaps), false, false};
const DialogSkin OptimizeProgressSkin = {IDD_OPTIMIZE_PROGRESS, "ZELKO 시스템 최적화", IDR_BG_OPTIMIZE_PROGRESS, ProgressButtons, SkinCount(ProgressButtons), nullptr, 0, true, true};
const DialogSkin RestoreSkin = {IDD_RESTORE, "ZELKO 시스템 최적화 복구", IDR_BG_RESTORE, ProgressButtons, SkinCount(ProgressButtons), nullptr, 0, true, true};
const DialogSkin OptimizeOptionsSkin = {IDD_OPTIMIZE_OPTIONS, "ZELKO 시스템 최적화 옵션", IDR_BG_OPTIMIZE_OPTIONS, OptionButtons, SkinCount(OptionButtons), OptionBitmaps, SkinCount(OptionBitmaps), false, true};
// clang-format on
