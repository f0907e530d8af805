#pragma once

// The header buttons of the pages and the main window: which control of which
// dialog template starts which sibling program or opens the vendor page.
enum class HeaderAction
{
    LaunchSibling,  // LaunchProgram of the sibling's command line
    VendorPage,     // OpenVendorPage
    LiveUpdate      // LaunchLiveUpdate (the main window selects its tab itself)
};

struct HeaderCommand
{
    int templateId;  // dialog template of the window (102 main, 104 to 107 pages)
    int controlId;   // button id in that template
    HeaderAction action;
    const char* program;  // sibling executable for LaunchSibling, else null
};

// The command bound to controlId in templateId, or null.
const HeaderCommand* FindHeaderCommand(int templateId, int controlId);

// Every command, for windows that wire their buttons from the table.
const HeaderCommand* HeaderCommandTable(int* count);
