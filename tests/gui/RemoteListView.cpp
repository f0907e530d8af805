#include "tests/gui/RemoteListView.h"

namespace {
const SIZE_T BufferSize = 4096;
const int TextMax = 1024;
}

RemoteListView::RemoteListView(HWND list) : m_list(list)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(list, &pid);
    m_process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (m_process)
        m_buffer = static_cast<char*>(VirtualAllocEx(m_process, nullptr, BufferSize, MEM_COMMIT, PAGE_READWRITE));
}

RemoteListView::~RemoteListView()
{
    if (m_buffer)
        VirtualFreeEx(m_process, m_buffer, 0, MEM_RELEASE);
    if (m_process)
        CloseHandle(m_process);
}

int RemoteListView::RowCount() const
{
    return static_cast<int>(SendMessageA(m_list, LVM_GETITEMCOUNT, 0, 0));
}

int RemoteListView::ColumnCount() const
{
    HWND header = reinterpret_cast<HWND>(SendMessageA(m_list, LVM_GETHEADER, 0, 0));
    return header ? static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : -1;
}

int RemoteListView::ColumnWidth(int column) const
{
    return static_cast<int>(SendMessageA(m_list, LVM_GETCOLUMNWIDTH, column, 0));
}

int RemoteListView::ColumnFormat(int column) const
{
    if (!m_buffer)
        return -1;
    LVCOLUMNA record = {};
    record.mask = LVCF_FMT;
    if (!WriteProcessMemory(m_process, m_buffer, &record, sizeof(record), nullptr) ||
        !SendMessageA(m_list, LVM_GETCOLUMNA, column, reinterpret_cast<LPARAM>(m_buffer)) ||
        !ReadProcessMemory(m_process, m_buffer, &record, sizeof(record), nullptr))
        return -1;
    return record.fmt & LVCFMT_JUSTIFYMASK;
}

std::string RemoteListView::Cell(int row, int column) const
{
    if (!m_buffer)
        return "<unreadable>";
    char* remoteText = m_buffer + 256;
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = remoteText;
    item.cchTextMax = TextMax;
    char text[TextMax + 1] = {};
    if (!WriteProcessMemory(m_process, m_buffer, &item, sizeof(item), nullptr) ||
        !WriteProcessMemory(m_process, remoteText, text, 1, nullptr))
        return "<unreadable>";
    SendMessageA(m_list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(m_buffer));
    if (!ReadProcessMemory(m_process, remoteText, text, TextMax, nullptr))
        return "<unreadable>";
    return text;
}

DWORD RemoteListView::Style() const
{
    return static_cast<DWORD>(GetWindowLongA(m_list, GWL_STYLE));
}

DWORD RemoteListView::ExtendedStyle() const
{
    return static_cast<DWORD>(SendMessageA(m_list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
}

COLORREF RemoteListView::TextColor() const
{
    return static_cast<COLORREF>(SendMessageA(m_list, LVM_GETTEXTCOLOR, 0, 0));
}

COLORREF RemoteListView::TextBackgroundColor() const
{
    return static_cast<COLORREF>(SendMessageA(m_list, LVM_GETTEXTBKCOLOR, 0, 0));
}

COLORREF RemoteListView::BackgroundColor() const
{
    return static_cast<COLORREF>(SendMessageA(m_list, LVM_GETBKCOLOR, 0, 0));
}
