#pragma once

#include "res/DialogIds.h"
#include "ui/PageDialog.h"

// Template 106, the settings page: start page, start-up and restart options.
// This window carries the skin and the header commands; the page's own commands and
// its apply operation arrive with the page logic.
class CSettingsPage : public CPageDialog
{
public:
    static const int TemplateId = IDD_SETTINGS_PAGE;

    CSettingsPage() : CPageDialog(TemplateId) {}
};
