#include "app/OpenVendorPage.h"

#include "platform/VendorPages.h"
#include "store/InstallSettings.h"

#include <shellapi.h>

void OpenVendorPage(HWND page)
{
    InstallSettings settings;
    if (!CurrentInstallSettings(settings, nullptr) || settings.vendorSite.empty())
        return;
    std::string address = VendorPageAddress(settings.vendorSite, VendorUsePagePath);
    ShellExecuteA(page, "Open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
