#include "store/InstallSettings.h"

#include "platform/ProgramDir.h"
#include "store/FileBytes.h"
#include "store/IniFile.h"

#include <mutex>

namespace {
std::mutex g_lock;
bool g_hasOverride = false;
std::string g_override;
}

bool LoadInstallSettings(const char* dir, InstallSettings& out, std::string* error)
{
    std::string path = std::string(dir) + "\\" + InstallSettingsFileName;
    std::vector<unsigned char> bytes;
    if (!ReadFileBytes(path.c_str(), bytes))
    {
        if (error)
            *error = "cannot read " + path;
        return false;
    }
    CIniFile ini;
    std::string why;
    if (!ParseIni(std::string(bytes.begin(), bytes.end()), ini, &why))
    {
        if (error)
            *error = path + ": " + why;
        return false;
    }
    out.sealKeyText = ini.Get("Install", "SealKeyText", "");
    out.vendorSite = ini.Get("Install", "VendorSite", "");
    out.whoisServer = ini.Get("Install", "WhoisServer", "");
    out.whoisServerName = ini.Get("Install", "WhoisServerName", "");
    out.providerDomain = ini.Get("Install", "ProviderDomain", "");
    return true;
}

bool CurrentInstallSettings(InstallSettings& out, std::string* error)
{
    return LoadInstallSettings(ProgramDir, out, error);
}

bool CurrentSealKeyText(std::string& keyText, std::string* error)
{
    {
        std::lock_guard<std::mutex> hold(g_lock);
        if (g_hasOverride)
        {
            keyText = g_override;
            return true;
        }
    }
    InstallSettings settings;
    if (!CurrentInstallSettings(settings, error))
        return false;
    if (settings.sealKeyText.empty())
    {
        if (error)
            *error = "the installation settings have no SealKeyText";
        return false;
    }
    keyText = settings.sealKeyText;
    return true;
}

void SetSealKeyTextOverride(const char* keyText)
{
    std::lock_guard<std::mutex> hold(g_lock);
    g_hasOverride = keyText != nullptr;
    g_override = keyText ? keyText : "";
}
