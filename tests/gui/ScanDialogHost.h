#pragma once

#include <windows.h>

#include <string>

// Runs the scan dialog modally on a window thread of its own inside the test process,
// as the malware page runs it, so a test drives it from outside like a user: finds it
// by title, presses its controls, reads its list and answers its boxes.
class ScanDialogHost
{
public:
    ~ScanDialogHost();

    // Opens the dialog. A command id other than 0 is posted to it as soon as it is
    // initialised, ahead of its start timer (the scan has not started yet then).
    bool Open(int commandBeforeScan = 0);
    // Opens it so that Stop takes effect just when the worker has queued the given
    // scan row (counted from 1) and waits for the window to show it: the moment a
    // Stop pressed by the user can fall into.
    bool OpenStoppingAtRow(int row);
    // The dialog window, once shown.
    HWND Dialog() const { return m_dialog; }
    // Waits for the dialog to end and the dialog object (with its engine) to be gone.
    bool WaitClosed(DWORD timeoutMs);
    bool Closed() const;
    INT_PTR Result() const { return m_result; }

    void Press(int id) const;
    void Key(WPARAM key) const;

    // The list 1027: rows, cells and check boxes; the progress bar's position.
    int Rows() const;
    std::string Cell(int row, int column) const;
    bool Checked(int row) const;
    void SetChecked(int row, bool checked) const;
    int Progress() const;
    std::string Label(int id) const;

    // Saves what the screen shows around the dialog and any box as <dir>\<name>.bmp.
    void Screenshot(const std::string& name) const;

private:
    static DWORD WINAPI Thread(void* param);

    HANDLE m_thread = nullptr;
    HANDLE m_shown = nullptr;
    HWND m_dialog = nullptr;
    int m_command = 0;
    int m_stopAtRow = 0;
    INT_PTR m_result = -2;
};
