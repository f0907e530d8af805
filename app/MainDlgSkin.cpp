#include "app/MainDlgSkin.h"

#include "res/DialogIds.h"
#include "res/ImageIds.h"
#include "res/MainDlgIds.h"
#include "res/PopupIds.h"
#include "ui/WindowTitle.h"

static_assert(IDC_MAIN_MINIMIZE == IDC_POPUP_MINIMIZE, "every titled window minimises through the same button");

namespace {
const SkinnedButtonSkin MainButtons[] = {
    {IDC_MAIN_TAB_MALWARE, IDR_BTN_TAB_MALWARE, nullptr},   {IDC_MAIN_TAB_OPTIMIZE, IDR_BTN_TAB_OPTIMIZE, nullptr},
    {IDC_MAIN_TAB_HOME, IDR_BTN_TAB_HOME, nullptr},         {IDC_MAIN_TAB_SETTINGS, IDR_BTN_TAB_SETTINGS, nullptr},
    {IDC_MAIN_TAB_UPDATE, IDR_BTN_TAB_UPDATE, nullptr},     {IDC_MAIN_APPLY, IDR_BTN_APPLY, nullptr},
    {IDC_MAIN_MINIMIZE, IDR_BTN_MINIMIZE, nullptr},         {IDC_MAIN_CLOSE, IDR_BTN_CLOSE, nullptr},
    {IDC_MAIN_TASK_MANAGER, IDR_BTN_TASK_MANAGER, nullptr},
};
}

const DialogSkin MainDialogSkin = {
    IDD_MAIN, MainWindowTitle, IDR_BG_MAIN, MainButtons, SkinCount(MainButtons), nullptr, 0, true, true};
