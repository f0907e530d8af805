#include "app/PageTable.h"

#include "res/DialogIds.h"
#include "res/ImageIds.h"
#include "res/MainDlgIds.h"

#include <climits>

namespace {
const PageRow Rows[] = {
    {1, IDD_MALWARE_PAGE, IDC_MAIN_TAB_MALWARE, IDR_BTN_TAB_MALWARE},
    {2, IDD_OPTIMIZE_PAGE, IDC_MAIN_TAB_OPTIMIZE, IDR_BTN_TAB_OPTIMIZE},
    {3, IDD_HOME_PAGE, IDC_MAIN_TAB_HOME, IDR_BTN_TAB_HOME},
    {4, IDD_SETTINGS_PAGE, IDC_MAIN_TAB_SETTINGS, IDR_BTN_TAB_SETTINGS},
    {5, 0, IDC_MAIN_TAB_UPDATE, IDR_BTN_TAB_UPDATE},
};
}

const PageRow* FindPageRow(int pageNumber)
{
    for (const PageRow& row : Rows)
        if (row.pageNumber == pageNumber)
            return &row;
    return nullptr;
}

int PageNumberFromArgument(const char* argument)
{
    if (!argument)
        return 0;
    const char* p = argument;
    while (*p == ' ' || *p == '\t')
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    long long value = 0;
    while (*p >= '0' && *p <= '9')
    {
        value = value * 10 + (*p++ - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        value = INT_MAX;
    return static_cast<int>(value);
}

int PageNumberFromArguments(int argc, const char* const* argv)
{
    if (argc < 2 || !argv)
        return 1;
    return PageNumberFromArgument(argv[1]);
}
