#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

// A report-style list view control of a dialog: columns, rows, cells, check boxes and
// colours, the few operations the pages and dialogs use. The control stays the
// dialog's; this only names it.
class CListView
{
public:
    CListView() = default;
    explicit CListView(HWND list) : m_hWnd(list) {}
    void Attach(HWND list) { m_hWnd = list; }
    HWND GetSafeHwnd() const { return m_hWnd; }

    // Adds to the extended styles (LVS_EX_...).
    void AddExtendedStyle(DWORD style);
    // Appends a column; format LVCFMT_LEFT and the like. Returns its index or -1.
    int AddColumn(const char* title, int width, int format = LVCFMT_LEFT);
    int ColumnCount() const;

    // Inserts a row at index (at the end when index >= RowCount()); returns it or -1.
    int InsertRow(int index, const char* text);
    bool SetCell(int row, int column, const char* text);
    std::string Cell(int row, int column) const;
    int RowCount() const;
    bool DeleteAllRows();

    // Check boxes of LVS_EX_CHECKBOXES.
    void SetCheck(int row, bool checked);
    bool GetCheck(int row) const;

    void SetColors(COLORREF text, COLORREF textBackground, COLORREF background);

private:
    HWND m_hWnd = nullptr;
};
