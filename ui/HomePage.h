#pragma once

#include "res/DialogIds.h"
#include "res/PageIds.h"
#include "ui/PageDialog.h"
#include "ui/WebBrowser2.h"

// The home page: the vendor's news page in the embedded browser, and the buttons that
// start the suite's other tools.
class CHomePage : public CPageDialog
{
public:
    static const int TemplateId = IDD_HOME_PAGE;
    static const int BrowserId = IDC_HOME_BROWSER;

    CHomePage();

    CWebBrowser2& Browser() { return m_browser; }
    // The address the browser was sent to at initialisation (empty: none).
    const std::string& StartAddress() const { return m_startAddress; }

protected:
    BOOL OnInitDialog() override;

private:
    CWebBrowser2 m_browser;
    std::string m_startAddress;
};
