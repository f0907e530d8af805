#include "app/RunHeaderCommand.h"

#include "app/HeaderCommands.h"
#include "app/LaunchProgram.h"
#include "app/LiveUpdate.h"
#include "app/OpenVendorPage.h"
#include "platform/ProgramDir.h"
#include "platform/SiblingPrograms.h"

bool RunHeaderCommand(HWND window, int templateId, int controlId)
{
    const HeaderCommand* command = FindHeaderCommand(templateId, controlId);
    if (!command)
        return false;
    switch (command->action)
    {
    case HeaderAction::LaunchSibling:
        LaunchProgram(SiblingCommandLine(ProgramDir, command->program).c_str());
        break;
    case HeaderAction::VendorPage:
        OpenVendorPage(window);
        break;
    case HeaderAction::LiveUpdate:
        LaunchLiveUpdate();
        break;
    }
    return true;
}
