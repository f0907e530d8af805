#pragma once

#include <string>

// Paths on the vendor's web site; the site (scheme and host) is the installation's
// VendorSite setting.
const char VendorUsePagePath[] = "/use.php";
const char VendorDownloadsPagePath[] = "/pds/pds.html";
const char VendorRootPagePath[] = "/";

// site + path, with one slash between them however the site ends.
std::string VendorPageAddress(const std::string& site, const char* path);
