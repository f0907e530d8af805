#include "tests/gui/MainWindowDriver.h"
#include "tests/kit/WaitUntil.h"

#include "res/MainDlgIds.h"
#include "res/PageIds.h"
#include "ui/WindowTitle.h"

#include <cstdio>

namespace {
const char* const Title = MainWindowTitle;
const int PageMarkers[] = {IDC_MALWARE_SCAN, IDC_OPT_OPTIMIZE, IDC_HOME_BROWSER,
                           IDC_SET_START_PAGE};  // a control only page N holds

BOOL CALLBACK CountTitled(HWND hwnd, LPARAM param)
{
    char text[64] = {};
    GetWindowTextA(hwnd, text, sizeof(text));
    if (std::string(text) == Title)
        ++*reinterpret_cast<int*>(param);
    return TRUE;
}

void WriteBitmap(const std::string& path, HDC source, int x, int y, int width, int height)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HDC memory = CreateCompatibleDC(source);
    HBITMAP bitmap = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, source, x, y, SRCCOPY);
    GdiFlush();
    DWORD stride = ((width * 3 + 3) / 4) * 4;
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info.bmiHeader);
    file.bfSize = file.bfOffBits + stride * height;
    if (FILE* out = std::fopen(path.c_str(), "wb"))
    {
        std::fwrite(&file, sizeof(file), 1, out);
        std::fwrite(&info.bmiHeader, sizeof(info.bmiHeader), 1, out);
        std::fwrite(bits, stride * height, 1, out);
        std::fclose(out);
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
}
}

int CountMainWindows()
{
    int count = 0;
    EnumWindows(&CountTitled, reinterpret_cast<LPARAM>(&count));
    return count;
}

MainWindowDriver::~MainWindowDriver()
{
    if (Running())
    {
        TerminateProcess(m_process.hProcess, 1);
        WaitForSingleObject(m_process.hProcess, 5000);
    }
    if (m_process.hProcess)
        CloseHandle(m_process.hProcess);
    if (m_process.hThread)
        CloseHandle(m_process.hThread);
}

bool MainWindowDriver::Start(const std::string& dir, const std::string& arguments)
{
    std::string command = "\"" + dir + "\\KWZMain.exe\"";
    if (!arguments.empty())
        command += " " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    std::string buffer = command;
    return CreateProcessA(nullptr, &buffer[0], nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &startup,
                          &m_process) != FALSE;
}

bool MainWindowDriver::Running() const
{
    return m_process.hProcess && WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT;
}

bool MainWindowDriver::WaitForWindow(DWORD timeoutMs)
{
    HWND hwnd = nullptr;
    bool ended = false;
    PollUntil(
        [&] {
            hwnd = FindWindowA(nullptr, Title);
            if (hwnd && IsWindowVisible(hwnd))
                return true;
            hwnd = nullptr;
            ended = !Running();
            return ended;
        },
        std::chrono::milliseconds(timeoutMs), std::chrono::milliseconds(100));
    if (!hwnd)
        return false;
    m_window = hwnd;
    Settle(800);
    return true;
}

bool MainWindowDriver::WaitForExit(DWORD timeoutMs)
{
    return m_process.hProcess && WaitForSingleObject(m_process.hProcess, timeoutMs) == WAIT_OBJECT_0;
}

bool MainWindowDriver::Close(DWORD timeoutMs)
{
    if (!Running())
        return true;
    Press(IDC_MAIN_CLOSE);
    if (WaitForExit(timeoutMs))
        return true;
    TerminateProcess(m_process.hProcess, 1);
    WaitForSingleObject(m_process.hProcess, 5000);
    return false;
}

HWND MainWindowDriver::Page(int pageNumber) const
{
    if (pageNumber < 1 || pageNumber > 4 || !m_window)
        return nullptr;
    for (HWND child = GetWindow(m_window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetDlgItem(child, PageMarkers[pageNumber - 1]))
            return child;
    return nullptr;
}

std::set<int> MainWindowDriver::VisiblePages() const
{
    std::set<int> visible;
    for (int n = 1; n <= 4; ++n)
        if (HWND page = Page(n))
            if (IsWindowVisible(page))
                visible.insert(n);
    return visible;
}

int MainWindowDriver::TabBrightness(int tabId) const
{
    HWND tab = GetDlgItem(m_window, tabId);
    RECT rect;
    if (!tab || !GetWindowRect(tab, &rect))
        return -1;
    HDC screen = GetDC(nullptr);
    COLORREF pixel = GetPixel(screen, rect.left + 3, (rect.top + rect.bottom) / 2);
    ReleaseDC(nullptr, screen);
    return (GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel)) / 3;
}

bool MainWindowDriver::TabLooksSelected(int tabId) const
{
    // The selected face is light, the others dark.
    return TabBrightness(tabId) > 180;
}

std::set<int> MainWindowDriver::SelectedTabs() const
{
    std::set<int> selected;
    for (int id = IDC_MAIN_TAB_MALWARE; id <= IDC_MAIN_TAB_UPDATE; ++id)
        if (TabLooksSelected(id))
            selected.insert(id);
    return selected;
}

void MainWindowDriver::Press(int id) const
{
    PostMessageA(m_window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(m_window, id)));
}

void MainWindowDriver::PressOnPage(int page, int id) const
{
    HWND dialog = Page(page);
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void MainWindowDriver::Click(HWND button) const
{
    PostMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    PostMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
}

void MainWindowDriver::Key(HWND target, WPARAM key) const
{
    PostMessageA(target, WM_KEYDOWN, key, 1);
    PostMessageA(target, WM_CHAR, key, 1);
    PostMessageA(target, WM_KEYUP, key, 0xC0000001);
}

namespace {
struct BoxSearch
{
    const char* caption;
    bool messageBox;  // a message box, or a dialog that is not one
    HWND found;
};

// A message box's text is the static control 0xFFFF; the program's dialogs have none.
const int BoxTextId = 0xFFFF;

// A visible top-level dialog other than the main window (which is a dialog too).
BOOL CALLBACK FindBox(HWND hwnd, LPARAM param)
{
    auto* search = reinterpret_cast<BoxSearch*>(param);
    char cls[32] = {}, text[128] = {};
    GetClassNameA(hwnd, cls, sizeof(cls));
    GetWindowTextA(hwnd, text, sizeof(text));
    if (std::string(cls) != "#32770" || !IsWindowVisible(hwnd) || std::string(text) == Title)
        return TRUE;
    if (search->caption && std::string(text) != search->caption)
        return TRUE;
    if ((GetDlgItem(hwnd, BoxTextId) != nullptr) != search->messageBox)
        return TRUE;
    search->found = hwnd;
    return FALSE;
}

HWND WaitForTopLevel(const char* caption, bool messageBox, DWORD timeoutMs)
{
    // Not PollUntil: a look that finds nothing pauses even with no time given, and the
    // callers' sampling loops are paced by that pause.
    DWORD start = GetTickCount();
    do
    {
        BoxSearch search = {caption, messageBox, nullptr};
        EnumWindows(&FindBox, reinterpret_cast<LPARAM>(&search));
        if (search.found)
            return search.found;
        Sleep(100);
    } while (GetTickCount() - start < timeoutMs);
    return nullptr;
}
}

HWND MainWindowDriver::WaitForBox(const char* caption, DWORD timeoutMs)
{
    return WaitForTopLevel(caption, true, timeoutMs);
}

HWND MainWindowDriver::WaitForDialog(const char* caption, DWORD timeoutMs)
{
    return WaitForTopLevel(caption, false, timeoutMs);
}

bool MainWindowDriver::WaitForView(const std::set<int>& pages, const std::set<int>& tabs, DWORD timeoutMs) const
{
    return PollUntil([&] { return VisiblePages() == pages && SelectedTabs() == tabs; },
                     std::chrono::milliseconds(timeoutMs), std::chrono::milliseconds(100));
}

std::string MainWindowDriver::BoxText(HWND box)
{
    char text[512] = {};
    GetDlgItemTextA(box, BoxTextId, text, sizeof(text));
    return text;
}

void MainWindowDriver::Answer(HWND box)
{
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    PollUntil([&] { return !IsWindow(box); }, std::chrono::milliseconds(5000));
}

void MainWindowDriver::Settle(DWORD ms)
{
    Sleep(ms);
}

void MainWindowDriver::Screenshot(const std::string& name) const
{
    ScreenshotOfWindow(m_window, name);
}

void ScreenshotOfWindow(HWND window, const std::string& name)
{
    RECT area = {0, 0, 0, 0};
    if (window)
        GetWindowRect(window, &area);
    HWND box = MainWindowDriver::WaitForBox(nullptr, 0);
    RECT boxRect;
    if (box && GetWindowRect(box, &boxRect))
        UnionRect(&area, &area, &boxRect);
    if (IsRectEmpty(&area))
        return;
    HDC screen = GetDC(nullptr);
    WriteBitmap(std::string(KWZ_SCREENSHOTS) + "\\" + name + ".bmp", screen, area.left, area.top,
                area.right - area.left, area.bottom - area.top);
    ReleaseDC(nullptr, screen);
}

namespace {
struct AttachSearch
{
    DWORD excludedPid;
    HWND found;
};

BOOL CALLBACK FindOtherMainWindow(HWND hwnd, LPARAM param)
{
    auto* search = reinterpret_cast<AttachSearch*>(param);
    char text[64] = {};
    GetWindowTextA(hwnd, text, sizeof(text));
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (std::string(text) != Title || !IsWindowVisible(hwnd) || pid == search->excludedPid)
        return TRUE;
    search->found = hwnd;
    return FALSE;
}
}

bool MainWindowDriver::Attach(DWORD excludedPid, DWORD timeoutMs)
{
    AttachSearch search = {excludedPid, nullptr};
    PollUntil(
        [&] {
            EnumWindows(&FindOtherMainWindow, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        },
        std::chrono::milliseconds(timeoutMs), std::chrono::milliseconds(100));
    if (!search.found)
        return false;
    DWORD pid = 0;
    GetWindowThreadProcessId(search.found, &pid);
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_INFORMATION | PROCESS_VM_OPERATION |
                                     PROCESS_VM_READ | PROCESS_VM_WRITE,
                                 FALSE, pid);
    if (!process)
        return false;
    if (m_process.hProcess)
        CloseHandle(m_process.hProcess);
    if (m_process.hThread)
        CloseHandle(m_process.hThread);
    m_process = {};
    m_process.hProcess = process;
    m_process.dwProcessId = pid;
    m_window = search.found;
    Settle(800);
    return true;
}

DWORD MainWindowDriver::ProcessId() const
{
    DWORD pid = 0;
    if (m_window)
        GetWindowThreadProcessId(m_window, &pid);
    return pid;
}
