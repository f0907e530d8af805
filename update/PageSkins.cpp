#include "update/PageSkins.h"

#include "res/DialogIds.h"
#include "res/ImageIds.h"
#include "res/PageIds.h"

namespace {
const SkinnedButtonSkin MalwareButtons[] = {{IDC_MALWARE_SCAN, IDR_BTN_SCAN_START, "무료 악성코드 검색 및 치료"}};
const BitmapButtonSkin MalwareBitmaps[] = {{IDC_PAGE_VENDOR, IDB_VENDOR, IDB_VENDOR_DOWN},
                                           {IDC_MALWARE_REPORT, IDB_REPORT, IDB_REPORT_DOWN},
                                           {IDC_MALWARE_MAIL, IDB_MAIL, IDB_MAIL_DOWN}};
const BitmapButtonSkin SettingsBitmaps[] = {{IDC_PAGE_VENDOR, IDB_VENDOR, IDB_VENDOR_DOWN},
                                            {IDC_SET_REPORT, IDB_REPORT, IDB_REPORT_DOWN},
                                            {IDC_SET_BLOCK_LIST, IDB_BLOCK_LIST, IDB_BLOCK_LIST_DOWN},
                                            {IDC_SET_MAIL, IDB_MAIL, IDB_MAIL_DOWN}};
}

const DialogSkin MalwarePageSkin = {IDD_MALWARE_PAGE,
                                    nullptr,
                                    IDR_BG_MALWARE_PAGE,
                                    MalwareButtons,
                                    SkinCount(MalwareButtons),
                                    MalwareBitmaps,
                                    SkinCount(MalwareBitmaps),
                                    false,
                                    false};
const DialogSkin SettingsPageSkin = {IDD_SETTINGS_PAGE,
                                     nullptr,
                                     IDR_BG_SETTINGS_PAGE,
                                     nullptr,
                                     0,
                                     SettingsBitmaps,
                                     SkinCount(SettingsBitmaps),
                                     false,
                                     false};
