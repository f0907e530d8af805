/*
 * Looks the name up in a fixed table of predefined root handles by linear, case-sensitive
 * comparison; an unknown name, such as "HKCU" or a lowercase form, returns nullptr.
 */
#include "registry/RootKeyFromName.h"

HKEY RootKeyFromName(const std::string& rootName)
{
    static const struct
    {
        const char* name;
        HKEY key;
    } roots[] = {
        {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
        {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
        {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
        {"HKEY_USERS", HKEY_USERS},
        {"HKEY_PERFORMANCE_DATA", HKEY_PERFORMANCE_DATA},
        {"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
        {"HKEY_DYN_DATA", HKEY_DYN_DATA},
    };
    for (const auto& root : roots)
        if (rootName == root.name)
            return root.key;
    return nullptr;
}
