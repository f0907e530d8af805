#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

// Reads a list view control of another process as the user sees it: rows, cells,
// columns, styles and colours. Texts and column records travel through a buffer in
// the control's process, since a pointer into the driver means nothing there.
class RemoteListView
{
public:
    explicit RemoteListView(HWND list);
    ~RemoteListView();
    RemoteListView(const RemoteListView&) = delete;
    RemoteListView& operator=(const RemoteListView&) = delete;

    bool Valid() const { return m_buffer != nullptr; }
    int RowCount() const;
    int ColumnCount() const;
    int ColumnWidth(int column) const;
    // LVCFMT_LEFT, LVCFMT_RIGHT or LVCFMT_CENTER; -1 when it cannot be read.
    int ColumnFormat(int column) const;
    std::string Cell(int row, int column) const;
    DWORD Style() const;
    DWORD ExtendedStyle() const;
    COLORREF TextColor() const;
    COLORREF TextBackgroundColor() const;
    COLORREF BackgroundColor() const;

private:
    HWND m_list;
    HANDLE m_process = nullptr;
    char* m_buffer = nullptr;  // in the control's process
};
