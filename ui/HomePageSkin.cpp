#include "ui/HomePageSkin.h"

#include "res/DialogIds.h"
#include "res/ImageIds.h"
#include "res/PageIds.h"

namespace {
const SkinnedButtonSkin HomeButtons[] = {{IDC_HOME_HWINFO, IDR_BTN_HWINFO, nullptr}};
const BitmapButtonSkin HomeBitmaps[] = {{IDC_PAGE_VENDOR, IDB_VENDOR, IDB_VENDOR_DOWN},
                                        {IDC_HOME_REPORT, IDB_REPORT, IDB_REPORT_DOWN},
                                        {IDC_HOME_MAIL, IDB_MAIL, IDB_MAIL_DOWN}};
}

const DialogSkin HomePageSkin = {
    IDD_HOME_PAGE, nullptr, IDR_BG_HOME_PAGE, HomeButtons, SkinCount(HomeButtons), HomeBitmaps, SkinCount(HomeBitmaps),
    false,         false};
