#pragma once

#include <windows.h>

#include <set>
#include <string>
#include <vector>

// Drives a running KWZMain.exe from outside, as a user would: finds its windows by
// title, presses controls by id, reads message boxes and takes screenshots.
class MainWindowDriver
{
public:
    // Starts "<dir>\KWZMain.exe" with the arguments (may be empty).
    bool Start(const std::string& dir, const std::string& arguments);
    // Waits for the main window to be visible.
    bool WaitForWindow(DWORD timeoutMs = 20000);
    // Presses the close button and waits for the process to end (ends it by force after the time-out).
    bool Close(DWORD timeoutMs = 20000);
    bool WaitForExit(DWORD timeoutMs);
    bool Running() const;
    ~MainWindowDriver();

    HWND Window() const { return m_window; }
    HANDLE Process() const { return m_process.hProcess; }

    // The page dialog that holds control id (107: 1006, 104: 1013, 105: 1025, 106: 1048).
    HWND Page(int pageNumber) const;
    // Page numbers (1 to 4) whose dialogs are visible.
    std::set<int> VisiblePages() const;
    // Whether the tab button shows its selected face (read from the screen).
    bool TabLooksSelected(int tabId) const;
    // Mean brightness (0 to 255) of the tab's face left of its label, as the screen shows it.
    int TabBrightness(int tabId) const;
    // Tab ids 1000 to 1004 that look selected.
    std::set<int> SelectedTabs() const;

    void Press(int id) const;                  // a button of the main window
    void PressOnPage(int page, int id) const;  // a button of a page
    void Click(HWND button) const;             // mouse down and up on a button
    void Key(HWND target, WPARAM key) const;   // key down, character, key up

    // Waits until the visible pages and the tabs that look selected are these; false
    // after the time-out. Switches are checked this way rather than after a fixed pause.
    bool WaitForView(const std::set<int>& pages, const std::set<int>& tabs, DWORD timeoutMs = 5000) const;

    // A message box of the program with this caption, or null, waiting up to timeoutMs.
    // A dialog with the same caption is not a message box (it has no box text).
    static HWND WaitForBox(const char* caption, DWORD timeoutMs);
    // A dialog of the program with this caption that is not a message box, or null.
    static HWND WaitForDialog(const char* caption, DWORD timeoutMs);
    static std::string BoxText(HWND box);
    static void Answer(HWND box);

    // Lets the program handle what was posted and repaint.
    static void Settle(DWORD ms = 600);
    // Saves what the screen shows around the window (and any box) as <dir>\<name>.bmp.
    void Screenshot(const std::string& name) const;

    // Takes a main window this driver did not start (a restarted instance): the first
    // visible one whose process is not excludedPid, with a handle to its process, so the
    // driver can then wait for it and close it like one it started.
    bool Attach(DWORD excludedPid, DWORD timeoutMs = 20000);
    // The process of the main window (0 when none).
    DWORD ProcessId() const;

private:
    PROCESS_INFORMATION m_process = {};
    HWND m_window = nullptr;
};

// Top-level windows with the main window's title.
int CountMainWindows();

// Saves what the screen shows around a window (a dialog of the program, or one a test
// hosts itself) and any message box above it, as <dir>\<name>.bmp.
void ScreenshotOfWindow(HWND window, const std::string& name);
