#include "registry/DeleteKeyTree.h"

#include "registry/RegEnumerator.h"
#include "registry/RegKeyHolder.h"

LONG DeleteKeyTree(HKEY root, const char* path)
{
    CRegKeyHolder key;
    if (key.Open(root, path, KEY_ALL_ACCESS) == ERROR_SUCCESS)
    {
        // A key name holds at most 255 characters.
        CRegEnumerator children(key.Get(), CRegEnumerator::NameBytesFor(255));
        // A deleted child's place is taken by the next one, so index 0 is asked each time.
        while (children.SubKey(0) == CRegEnumerator::Item)
            if (DeleteKeyTree(key.Get(), children.Name()) != ERROR_SUCCESS)
                break;
    }
    key.Close();
    return RegDeleteKeyA(root, path);
}
