#include "app/HeaderCommands.h"

#include "platform/SiblingPrograms.h"
#include "res/DialogIds.h"
#include "res/MainDlgIds.h"
#include "res/PageIds.h"

namespace {

const HeaderCommand Commands[] = {
    {IDD_HOME_PAGE, IDC_HOME_HWINFO, HeaderAction::LaunchSibling, HardwareInfoProgram},
    {IDD_HOME_PAGE, IDC_HOME_REPORT, HeaderAction::LaunchSibling, ReportProgram},
    {IDD_HOME_PAGE, IDC_HOME_MAIL, HeaderAction::LaunchSibling, MailProgram},
    {IDD_HOME_PAGE, IDC_PAGE_VENDOR, HeaderAction::VendorPage, nullptr},
    {IDD_OPTIMIZE_PAGE, IDC_OPT_START_PROGRAMS, HeaderAction::LaunchSibling, StartProgProgram},
    {IDD_OPTIMIZE_PAGE, IDC_OPT_REPORT, HeaderAction::LaunchSibling, ReportProgram},
    {IDD_OPTIMIZE_PAGE, IDC_OPT_MAIL, HeaderAction::LaunchSibling, MailProgram},
    {IDD_OPTIMIZE_PAGE, IDC_PAGE_VENDOR, HeaderAction::VendorPage, nullptr},
    {IDD_MALWARE_PAGE, IDC_MALWARE_REPORT, HeaderAction::LaunchSibling, ReportProgram},
    {IDD_MALWARE_PAGE, IDC_MALWARE_MAIL, HeaderAction::LaunchSibling, MailProgram},
    {IDD_MALWARE_PAGE, IDC_PAGE_VENDOR, HeaderAction::VendorPage, nullptr},
    {IDD_SETTINGS_PAGE, IDC_SET_BLOCK_LIST, HeaderAction::LaunchSibling, BlockListProgram},
    {IDD_SETTINGS_PAGE, IDC_SET_REPORT, HeaderAction::LaunchSibling, ReportProgram},
    {IDD_SETTINGS_PAGE, IDC_SET_MAIL, HeaderAction::LaunchSibling, MailProgram},
    {IDD_SETTINGS_PAGE, IDC_PAGE_VENDOR, HeaderAction::VendorPage, nullptr},
    {IDD_MAIN, IDC_MAIN_TASK_MANAGER, HeaderAction::LaunchSibling, TaskManagerProgram},
    {IDD_MAIN, IDC_MAIN_TAB_UPDATE, HeaderAction::LiveUpdate, nullptr},
};

}  // namespace

const HeaderCommand* FindHeaderCommand(int templateId, int controlId)
{
    for (const HeaderCommand& command : Commands)
        if (command.templateId == templateId && command.controlId == controlId)
            return &command;
    return nullptr;
}

const HeaderCommand* HeaderCommandTable(int* count)
{
    if (count)
        *count = static_cast<int>(sizeof(Commands) / sizeof(Commands[0]));
    return Commands;
}
