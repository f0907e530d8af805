#pragma once

#include <string>

// The installation settings file "KWZMain.ini" beside the executable, section [Install].
struct InstallSettings
{
    std::string sealKeyText;  // Base64 key text of the sealed containers
    std::string vendorSite;   // scheme and host of the vendor site
    std::string whoisServer;  // numeric IPv4 address
    std::string whoisServerName;
    std::string providerDomain;
};

const char InstallSettingsFileName[] = "KWZMain.ini";

// Reads "<dir>\KWZMain.ini"; false with a reason when the file is missing or malformed.
bool LoadInstallSettings(const char* dir, InstallSettings& out, std::string* error);

// The settings of the installation ProgramDir names, read afresh on every call.
bool CurrentInstallSettings(InstallSettings& out, std::string* error);

// The key text used for sealing: an override (database tool's --key) or the installation's.
bool CurrentSealKeyText(std::string& keyText, std::string* error);
void SetSealKeyTextOverride(const char* keyText);  // null clears the override
