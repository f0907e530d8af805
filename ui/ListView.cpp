#include "ui/ListView.h"

#include <vector>

void CListView::AddExtendedStyle(DWORD style)
{
    ListView_SetExtendedListViewStyleEx(m_hWnd, style, style);
}

int CListView::AddColumn(const char* title, int width, int format)
{
    LVCOLUMNA column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    column.fmt = format;
    column.cx = width;
    column.pszText = const_cast<char*>(title);
    column.iSubItem = ColumnCount();
    return static_cast<int>(
        SendMessageA(m_hWnd, LVM_INSERTCOLUMNA, column.iSubItem, reinterpret_cast<LPARAM>(&column)));
}

int CListView::ColumnCount() const
{
    HWND header = ListView_GetHeader(m_hWnd);
    return header ? Header_GetItemCount(header) : 0;
}

int CListView::InsertRow(int index, const char* text)
{
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    int rows = RowCount();
    item.iItem = index < rows ? index : rows;
    item.pszText = const_cast<char*>(text);
    return static_cast<int>(SendMessageA(m_hWnd, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

bool CListView::SetCell(int row, int column, const char* text)
{
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = const_cast<char*>(text);
    return SendMessageA(m_hWnd, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item)) != 0;
}

std::string CListView::Cell(int row, int column) const
{
    // LVM_GETITEMTEXT gives no length: grow until the text fits with room to spare.
    for (size_t size = 256; size <= 65536; size *= 4)
    {
        std::vector<char> buffer(size);
        LVITEMA item = {};
        item.iSubItem = column;
        item.pszText = buffer.data();
        item.cchTextMax = static_cast<int>(size);
        LRESULT length = SendMessageA(m_hWnd, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
        if (length < 0)
            return std::string();
        if (static_cast<size_t>(length) + 1 < size)
            return std::string(buffer.data(), static_cast<size_t>(length));
    }
    return std::string();
}

int CListView::RowCount() const
{
    return static_cast<int>(SendMessageA(m_hWnd, LVM_GETITEMCOUNT, 0, 0));
}

bool CListView::DeleteAllRows()
{
    return SendMessageA(m_hWnd, LVM_DELETEALLITEMS, 0, 0) != 0;
}

void CListView::SetCheck(int row, bool checked)
{
    ListView_SetCheckState(m_hWnd, row, checked ? TRUE : FALSE);
}

bool CListView::GetCheck(int row) const
{
    return ListView_GetCheckState(m_hWnd, row) != 0;
}

void CListView::SetColors(COLORREF text, COLORREF textBackground, COLORREF background)
{
    ListView_SetTextColor(m_hWnd, text);
    ListView_SetTextBkColor(m_hWnd, textBackground);
    ListView_SetBkColor(m_hWnd, background);
}
