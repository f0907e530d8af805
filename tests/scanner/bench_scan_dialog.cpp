// The scan in the dialog against the engine alone and `kwzcli scan`, on one signature
// set: the shipped signatures repeated until a scan takes long enough to time (not a
// test; ./kwz bench runs it). The dialog makes one synchronous round trip to its window
// per row; the goal is a dialog scan within 1.3 times the engine's.
#include "platform/MessageBox.h"
#include "platform/ProgramDir.h"
#include "res/PopupIds.h"
#include "scanner/MalwareScanner.h"
#include "scanner/ScanDlg.h"
#include "scanner/ScannerTexts.h"
#include "store/DbConnection.h"
#include "store/SealedContainer.h"

#include <windows.h>

#include <commctrl.h>
#include <ole2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

const int Copies = 40;  // of the shipped rows
const int Rounds = 3;   // the best of each is printed

double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// The shipped signature file with its rows repeated under new input numbers.
int MakeSignatures(const fs::path& scratch)
{
    std::string plain = (scratch / "signatures.db").string();
    std::string shipped = (fs::path(KWZ_SHIPPED_INSTALL) / "db" / "vellmar01.xdb").string();
    if (!Unseal(shipped.c_str(), plain.c_str()))
        return 0;
    int rows = 0;
    {
        CDbConnection db;
        db.Open(plain.c_str(), 0);
        db.ExecuteStatement("begin transaction;");
        for (int k = 1; k < Copies; ++k)
        {
            std::string offset = std::to_string(k * 100000);
            db.ExecuteStatement(("INSERT INTO spyware_info SELECT input_no + " + offset +
                                 ", type, name, security_risk, install_path FROM spyware_info WHERE input_no < 100000;")
                                    .c_str());
            db.ExecuteStatement(("INSERT INTO spyware_pattern SELECT input_no + " + offset +
                                 ", reg_root, reg_subpath, pattern_no, reg_name, reg_value, windir_flag, windir_flag2"
                                 " FROM spyware_pattern WHERE input_no < 100000;")
                                    .c_str());
            db.ExecuteStatement(("INSERT INTO spyware_file SELECT input_no + " + offset +
                                 ", file_no, windir_flag, sysdir, file_name FROM spyware_file WHERE input_no < 100000;")
                                    .c_str());
        }
        db.ExecuteStatement("commit transaction;");
        rows = db.ExecuteScalar("select count(*) from spyware_info;");
    }
    bool sealed = Seal(plain.c_str(), (scratch / "db" / "vellmar01.xdb").string().c_str());
    DeleteFileA(plain.c_str());
    return sealed ? rows : 0;
}

double EngineScan(int& found)
{
    CMalwareScanner engine;
    found = 0;
    Clock::time_point start = Clock::now();
    std::shared_ptr<CFoundItemList> list;
    if (!engine.StartScan([](const char*, const char*, const char*, int, bool) { return 0; }, list))
        return -1;
    engine.WaitForWorker();
    found = list ? static_cast<int>(list->Size()) : 0;
    return Seconds(start, Clock::now());
}

// The engine with the Part's bare round trip per row: each notification is sent to a
// window of this thread that does nothing with it. The floor of any dialog.
double RoundTripScan()
{
    HWND window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    CMalwareScanner engine;
    Clock::time_point start = Clock::now();
    std::shared_ptr<CFoundItemList> list;
    bool started = engine.StartScan(
        [window](const char*, const char*, const char*, int, bool) {
            SendMessageA(window, WM_NULL, 0, 0);
            return 0;
        },
        list);
    if (started)
        engine.WaitForWorker();
    double seconds = Seconds(start, Clock::now());
    DestroyWindow(window);
    return started ? seconds : -1;
}

double CliScan(const fs::path& scratch)
{
    std::string command = std::string("\"") + KWZ_KWZCLI + "\" --program-dir \"" + scratch.string() + "\" scan";
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    HANDLE sink = CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = sink;
    startup.hStdError = sink;
    PROCESS_INFORMATION process = {};
    Clock::time_point start = Clock::now();
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
    {
        CloseHandle(sink);
        return -1;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    double seconds = Seconds(start, Clock::now());
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CloseHandle(sink);
    return seconds;
}

// The dialog's scan, from its start timer to the summary at the last row.
class TimedScanDlg : public CScanDlg
{
public:
    Clock::time_point started;
    bool timerSeen = false;

protected:
    bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        if (msg == WM_TIMER && !timerSeen)
        {
            timerSeen = true;
            started = Clock::now();
        }
        return CScanDlg::OnMessage(msg, wParam, lParam, result);
    }
};

double DialogScan(int& found)
{
    Clock::time_point ended;
    bool summary = false;
    found = -1;
    MessageBoxHandler previous = SetMessageBoxHandler([&](HWND, const char* text, const char*, UINT) {
        std::string shown = text ? text : "";
        if (shown.rfind(CureSummaryStart, 0) == 0)
        {
            ended = Clock::now();
            summary = true;
            found = std::atoi(shown.c_str() + sizeof(CureSummaryStart) - 1);
            // Closed as the user would, once the box is answered.
            if (CScanDlg* dialog = CScanDlg::Current())
                PostMessageA(dialog->GetSafeHwnd(), WM_COMMAND, IDC_POPUP_CLOSE, 0);
        }
        else
        {
            std::printf("message: %s\n", shown.c_str());
        }
        return IDOK;
    });
    TimedScanDlg dialog;
    dialog.DoModal(nullptr);
    SetMessageBoxHandler(previous);
    return summary ? Seconds(dialog.started, ended) : -1;
}

}  // namespace

int main()
{
    OleInitialize(nullptr);
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);

    fs::path scratch = fs::absolute("bench-scan-dialog-scratch");
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    fs::create_directories(scratch / "db");
    fs::create_directories(scratch / "temp");
    fs::copy_file(fs::path(KWZ_SHIPPED_INSTALL) / "KWZMain.ini", scratch / "KWZMain.ini");
    fs::copy_file(fs::path(KWZ_SHIPPED_INSTALL) / "db" / "conf.xdb", scratch / "db" / "conf.xdb");
    SetProgramDir(scratch.string().c_str());
    int rows = MakeSignatures(scratch);
    if (rows == 0)
    {
        std::printf("scan dialog benchmark: no signature set could be made\n");
        return 1;
    }

    double engine = 1e9, roundTrip = 1e9, cli = 1e9, dialog = 1e9;
    int engineFound = 0, dialogFound = 0;
    for (int round = 0; round < Rounds; ++round)
    {
        engine = std::min(engine, EngineScan(engineFound));
        roundTrip = std::min(roundTrip, RoundTripScan());
        cli = std::min(cli, CliScan(scratch));
        dialog = std::min(dialog, DialogScan(dialogFound));
    }
    std::printf("scan dialog benchmark: %d signature rows (the shipped set %d times), best of %d\n", rows, Copies,
                Rounds);
    std::printf("%-28s %10s %12s %8s\n", "", "seconds", "rows/s", "found");
    std::printf("%-28s %10.3f %12.0f %8d\n", "engine alone (scan phase)", engine, rows / engine, engineFound);
    std::printf("%-28s %10.3f %12.0f %8s\n", "engine + bare round trips", roundTrip, rows / roundTrip, "");
    std::printf("%-28s %10.3f %12.0f %8s\n", "kwzcli scan (whole process)", cli, rows / cli, "");
    std::printf("%-28s %10.3f %12.0f %8d\n", "dialog (scan phase)", dialog, rows / dialog, dialogFound);
    std::printf("dialog / engine: %.2f (goal: at most 1.30); bare round trips / engine: %.2f (the floor);"
                " dialog / kwzcli: %.2f\n",
                dialog / engine, roundTrip / engine, dialog / cli);
    fs::remove_all(scratch, ignored);
    OleUninitialize();
    return 0;
}
