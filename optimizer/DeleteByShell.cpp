#include "optimizer/DeleteByShell.h"

#include "platform/ShellDelete.h"

#include <windows.h>
#include <shellapi.h>

bool DeleteByShell(const char* path, bool permanent)
{
    ShellDeleteResult result = ShellDeleteItem(path, FOF_SILENT | (permanent ? 0 : FOF_ALLOWUNDO));
    return result.code == 0 && !result.aborted;
}
