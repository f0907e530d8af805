#pragma once

#include "res/DialogIds.h"
#include "ui/PageDialog.h"

// Template 104, the optimization page: clean-up item list, optimize and restore buttons.
// This window carries the skin and the header commands; the page's own commands and
// its apply operation arrive with the page logic.
class COptimizePage : public CPageDialog
{
public:
    static const int TemplateId = IDD_OPTIMIZE_PAGE;

    COptimizePage() : CPageDialog(TemplateId) {}
};
