#pragma once

// The main window's page numbers: which page a number shows and which tab it marks.
struct PageRow
{
    int pageNumber;  // 1 to 5
    int templateId;  // page template; 0 for none
    int tabId;       // tab button highlighted
    int tabStrip;    // "CUSTBTN" strip of that tab
};

// The row of a page number, or null: no page shown and no tab highlighted.
const PageRow* FindPageRow(int pageNumber);

// Leading digits of a command-line argument, with an optional sign: "2" gives 2,
// "-1" gives -1, "/boot" gives 0. Values beyond the 32-bit range are clamped.
int PageNumberFromArgument(const char* argument);

// 1 without arguments, else the page number of the first argument.
int PageNumberFromArguments(int argc, const char* const* argv);
