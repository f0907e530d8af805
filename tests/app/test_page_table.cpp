/*
 * Checks how the page number is read from the command line and which dialog template, tab control
 * and tab strip image each page number maps to. PageNumberFromArgument reads a leading signed
 * decimal number, gives 0 when there is none and clamps overflow to the int range.
 * PageNumberFromArguments reads only the first argument and gives 1 when there is none.
 * FindPageRow knows pages 1 to 5 only.
 */
#include "app/PageTable.h"
#include "res/DialogIds.h"
#include "res/ImageIds.h"
#include "res/MainDlgIds.h"

#include <gtest/gtest.h>

TEST(PageTable, NumbersFromTheFirstArgument)
{
    struct Case
    {
        const char* argument;
        int page;
    } cases[] = {
        {"2", 2},
        {"3", 3},
        {"4", 4},
        {"5", 5},
        {"0", 0},
        {"7", 7},
        {"-1", -1},
        {"/boot", 0},
        {"Vellmar", 0},
        {"+4", 4},
        {"12abc", 12},
        {"", 0},
        {"99999999999999", 2147483647},
        {"-99999999999999", -2147483647 - 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageNumberFromArgument(c.argument), c.page) << c.argument;
}

TEST(PageTable, NoArgumentOpensTheMalwarePage)
{
    const char* alone[] = {"KWZMain.exe"};
    EXPECT_EQ(PageNumberFromArguments(1, alone), 1);
    // Only the first argument counts, so the trailing "4" is ignored.
    const char* two[] = {"KWZMain.exe", "3", "4"};
    EXPECT_EQ(PageNumberFromArguments(3, two), 3);
}

TEST(PageTable, RowsOfThePageNumbers)
{
    struct Case
    {
        int page, templateId, tab, strip;
    } rows[] = {
        {1, IDD_MALWARE_PAGE, IDC_MAIN_TAB_MALWARE, IDR_BTN_TAB_MALWARE},
        {2, IDD_OPTIMIZE_PAGE, IDC_MAIN_TAB_OPTIMIZE, IDR_BTN_TAB_OPTIMIZE},
        {3, IDD_HOME_PAGE, IDC_MAIN_TAB_HOME, IDR_BTN_TAB_HOME},
        {4, IDD_SETTINGS_PAGE, IDC_MAIN_TAB_SETTINGS, IDR_BTN_TAB_SETTINGS},
        {5, 0, IDC_MAIN_TAB_UPDATE, IDR_BTN_TAB_UPDATE},
    };
    // Page 5 has a tab and a tab strip but a template id of 0.
    for (const Case& c : rows)
    {
        const PageRow* row = FindPageRow(c.page);
        ASSERT_NE(row, nullptr) << c.page;
        EXPECT_EQ(row->templateId, c.templateId);
        EXPECT_EQ(row->tabId, c.tab);
        EXPECT_EQ(row->tabStrip, c.strip);
    }
    // Numbers the parser can yield, such as 0, 7 or -1, still find no row, so a lookup for a
    // parsed number can return null.
    for (int none : {0, 6, 7, -1})
        EXPECT_EQ(FindPageRow(none), nullptr) << none;
}
