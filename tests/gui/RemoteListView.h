#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

// A list view control of another process, read and ticked from outside as the user sees
// it: the messages that carry a structure get it in memory of the control's process.
class RemoteListView
{
public:
    explicit RemoteListView(HWND list);
    ~RemoteListView();
    RemoteListView(const RemoteListView&) = delete;
    RemoteListView& operator=(const RemoteListView&) = delete;

    bool Valid() const { return m_memory != nullptr; }

    int RowCount() const;
    int ColumnCount() const;
    int ColumnWidth(int column) const;
    // LVCFMT_LEFT, LVCFMT_RIGHT or LVCFMT_CENTER; -1 when it cannot be read.
    int ColumnFormat(int column) const;
    std::string ColumnTitle(int column) const;
    std::string Cell(int row, int column) const;
    bool Checked(int row) const;
    bool SetChecked(int row, bool checked) const;
    DWORD Style() const;
    DWORD ExtendedStyle() const;
    COLORREF TextColor() const;
    COLORREF TextBackgroundColor() const;
    COLORREF BackgroundColor() const;

private:
    bool Put(const void* data, size_t size, size_t at = 0) const;
    bool Get(void* data, size_t size, size_t at = 0) const;

    HWND m_list;
    HANDLE m_process = nullptr;
    char* m_memory = nullptr;  // in the control's process
};
