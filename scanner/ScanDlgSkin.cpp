#include "scanner/ScanDlgSkin.h"

#include "res/DialogIds.h"
#include "res/ImageIds.h"
#include "res/PopupIds.h"

namespace {
const SkinnedButtonSkin ScanButtons[] = {{IDC_POPUP_MINIMIZE, IDR_BTN_MINIMIZE, nullptr},
                                         {IDC_POPUP_CLOSE, IDR_BTN_CLOSE, nullptr},
                                         {IDC_SCAN_STOP, IDR_BTN_STOP, nullptr},
                                         {IDC_SCAN_CURE, IDR_BTN_CURE, nullptr},
                                         {IDC_SCAN_CANCEL, IDR_BTN_CLOSE_WIDE, nullptr}};
}

const DialogSkin ScanDialogSkin = {
    IDD_SCAN, "악성코드 검색 및 치료", IDR_BG_SCAN, ScanButtons, SkinCount(ScanButtons), nullptr, 0, true, true};
