#include "registry/DeleteKeyTree.h"

namespace {

// A key name of 255 characters in the system code page.
const DWORD NameBytes = 2 * 255 + 1;

}  // namespace

LONG DeleteKeyTree(HKEY root, const char* path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS)
    {
        char name[NameBytes];
        for (;;)
        {
            DWORD size = NameBytes;
            if (RegEnumKeyExA(key, 0, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            if (DeleteKeyTree(key, name) != ERROR_SUCCESS)
                break;
        }
        RegCloseKey(key);
    }
    return RegDeleteKeyA(root, path);
}
