#include "ui/HomePage.h"

#include "platform/VendorPages.h"
#include "store/InstallSettings.h"
#include "ui/HomePageSkin.h"
#include "ui/BstrFromAnsi.h"

CHomePage::CHomePage() : CPageDialog(HomePageSkin) {}

BOOL CHomePage::OnInitDialog()
{
    CPageDialog::OnInitDialog();
    m_browser.SubclassDlgItem(BrowserId, m_hWnd);

    InstallSettings settings;
    if (CurrentInstallSettings(settings, nullptr) && !settings.vendorSite.empty())
    {
        m_startAddress = VendorPageAddress(settings.vendorSite, VendorDownloadsPagePath);
        VARIANT address, empty;
        VariantInit(&address);
        VariantInit(&empty);
        address.vt = VT_BSTR;
        address.bstrVal = BstrFromAnsi(m_startAddress.c_str());
        m_browser.Navigate2(&address, &empty, &empty, &empty, &empty);
        VariantClear(&address);
        VariantClear(&empty);
    }
    return TRUE;
}
