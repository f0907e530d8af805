/*
 * Opens or creates a key into the holder: the previous key is closed before the call, and only a
 * successful call hands its new handle to Reset.
 */
#include "registry/RegKeyHolder.h"

LONG CRegKeyHolder::Open(HKEY root, const char* path, REGSAM access)
{
    Close();
    HKEY opened = nullptr;
    LONG rc = RegOpenKeyExA(root, path, 0, access, &opened);
    if (rc == ERROR_SUCCESS)
        Reset(opened);
    return rc;
}

LONG CRegKeyHolder::Create(HKEY root, const char* path, REGSAM access)
{
    Close();
    char noClass[] = "";
    HKEY created = nullptr;
    LONG rc = RegCreateKeyExA(root, path, 0, noClass, REG_OPTION_NON_VOLATILE, access, nullptr, &created, nullptr);
    if (rc == ERROR_SUCCESS)
        Reset(created);
    return rc;
}
