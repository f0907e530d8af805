#include "tests/gui/RemoteListView.h"

namespace {
const size_t MemorySize = 4096;
const size_t TextAt = 1024;  // the text buffer, after the structure
const int TextSize = 1024;
}

RemoteListView::RemoteListView(HWND list) : m_list(list)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(list, &pid);
    m_process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (m_process)
        m_memory = static_cast<char*>(
            VirtualAllocEx(m_process, nullptr, MemorySize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
}

RemoteListView::~RemoteListView()
{
    if (m_memory)
        VirtualFreeEx(m_process, m_memory, 0, MEM_RELEASE);
    if (m_process)
        CloseHandle(m_process);
}

bool RemoteListView::Put(const void* data, size_t size, size_t at) const
{
    SIZE_T written = 0;
    return m_memory && WriteProcessMemory(m_process, m_memory + at, data, size, &written) && written == size;
}

bool RemoteListView::Get(void* data, size_t size, size_t at) const
{
    SIZE_T read = 0;
    return m_memory && ReadProcessMemory(m_process, m_memory + at, data, size, &read) && read == size;
}

int RemoteListView::RowCount() const
{
    return static_cast<int>(SendMessageA(m_list, LVM_GETITEMCOUNT, 0, 0));
}

int RemoteListView::ColumnCount() const
{
    HWND header = reinterpret_cast<HWND>(SendMessageA(m_list, LVM_GETHEADER, 0, 0));
    return header ? static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

int RemoteListView::ColumnWidth(int column) const
{
    return static_cast<int>(SendMessageA(m_list, LVM_GETCOLUMNWIDTH, column, 0));
}

int RemoteListView::ColumnFormat(int column) const
{
    LVCOLUMNA info = {};
    info.mask = LVCF_FMT;
    if (!Put(&info, sizeof(info)) || !SendMessageA(m_list, LVM_GETCOLUMNA, column, reinterpret_cast<LPARAM>(m_memory)))
        return -1;
    Get(&info, sizeof(info));
    return info.fmt & LVCFMT_JUSTIFYMASK;
}

std::string RemoteListView::ColumnTitle(int column) const
{
    LVCOLUMNA info = {};
    info.mask = LVCF_TEXT;
    info.pszText = m_memory + TextAt;
    info.cchTextMax = TextSize;
    char empty = 0;
    Put(&empty, 1, TextAt);
    if (!Put(&info, sizeof(info)) || !SendMessageA(m_list, LVM_GETCOLUMNA, column, reinterpret_cast<LPARAM>(m_memory)))
        return "<none>";
    char text[TextSize] = {};
    Get(text, TextSize - 1, TextAt);
    return text;
}

std::string RemoteListView::Cell(int row, int column) const
{
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = m_memory + TextAt;
    item.cchTextMax = TextSize;
    if (!Put(&item, sizeof(item)))
        return "<none>";
    SendMessageA(m_list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(m_memory));
    char text[TextSize] = {};
    Get(text, TextSize - 1, TextAt);
    return text;
}

bool RemoteListView::Checked(int row) const
{
    UINT state = static_cast<UINT>(SendMessageA(m_list, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK));
    return ((state & LVIS_STATEIMAGEMASK) >> 12) == 2;
}

bool RemoteListView::SetChecked(int row, bool checked) const
{
    LVITEMA item = {};
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
    return Put(&item, sizeof(item)) &&
           SendMessageA(m_list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(m_memory)) != 0;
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
