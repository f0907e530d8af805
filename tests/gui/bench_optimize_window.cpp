// Prints how long one optimization takes through the window (from the options
// dialog's 1060 to the completion box) and through `kwzcli optimize` (process start
// to exit) on the same sandbox installation with the same items and options, and
// their ratio: what the dialog adds (painting, pumping, progress pages). Figures
// only; the machine's state is restored at the end by a restore.
//   bench_optimize_window [rounds]
#include "tests/gui/MainWindowDriver.h"
#include "tests/kit/SandboxInstallation.h"
#include "tests/kit/WaitUntil.h"

#include "optimizer/OptimizerTexts.h"
#include "res/PageIds.h"
#include "res/PopupIds.h"
#include "registry/RegStringValue.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
const char OptionsCaption[] = "ZELKO 시스템 최적화 옵션";
const char OptionText[] = "Software\\ZELKO\\OPTION";

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Now()
{
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// kwzcli with arguments on the installation, its output dropped; its exit code, or -1.
int RunCli(const std::string& dir, const std::string& arguments)
{
    std::string command = "\"" KWZ_CLI_EXE "\" --program-dir \"" + dir + "\" " + arguments;
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    HANDLE nul =
        CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = nul;
    startup.hStdError = nul;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION process = {};
    std::string line = command;
    BOOL started = CreateProcessA(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    if (nul != INVALID_HANDLE_VALUE)
        CloseHandle(nul);
    if (!started)
        return -1;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

void Answer(HWND box)
{
    if (box)
        MainWindowDriver::Answer(box);
}

// One run through the window; seconds from 1060 to the completion box, or -1, and
// of those the seconds until the progress dialog showed (the connection detection).
double WindowRun(MainWindowDriver& driver, double& toDialog)
{
    driver.PressOnPage(2, IDC_OPT_OPTIMIZE);
    HWND options = MainWindowDriver::WaitForDialog(OptionsCaption, 20000);
    if (!options)
        return -1;
    double start = Now();
    PostMessageA(options, WM_COMMAND, MAKEWPARAM(IDC_OPTIONS_OK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(options, IDC_OPTIONS_OK)));
    HWND progress = MainWindowDriver::WaitForDialog(OptimizerCaption, 30000);
    toDialog = Now() - start;
    HWND done = MainWindowDriver::WaitForBox(OptimizerCaption, 600000);
    double seconds = Now() - start;
    if (!progress || !done)
        return -1;
    std::string text = MainWindowDriver::BoxText(done);
    Answer(done);
    PostMessageA(progress, WM_COMMAND, MAKEWPARAM(IDC_PROGRESS_CLOSE, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(progress, IDC_PROGRESS_CLOSE)));
    PollUntil([&] { return !IsWindow(progress); }, std::chrono::milliseconds(10000), std::chrono::milliseconds(100));
    return text == RunDoneText ? seconds : -1;
}
}

int main(int argc, char** argv)
{
    int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    std::string dir = MakeSandboxInstallation("bench-window-install");
    std::error_code ignored;

    // Both sides run with the options "000000"; what was stored comes back at the end.
    const char absent[] = "<absent>";
    std::string option = CRegStringValue(OptionText, absent).Read();
    CRegStringValue(OptionText).Assign("000000");

    // The first run exports the full hives once; it is not what either side is timed on.
    if (RunCli(dir, "optimize") != 0)
        std::printf("warm-up run through kwzcli failed\n");

    std::vector<double> cli, window, dialog;
    MainWindowDriver driver;
    bool opened = driver.Start(dir, "2") && driver.WaitForWindow();
    for (int round = 0; opened && round < rounds; ++round)
    {
        double start = Now();
        int rc = RunCli(dir, "optimize");
        double cliSeconds = Now() - start;
        double toDialog = 0;
        double windowSeconds = WindowRun(driver, toDialog);
        std::printf("round %d: kwzcli %.2f s%s, window %.2f s%s (%.2f s of it before the progress dialog)\n", round + 1,
                    cliSeconds, rc == 0 ? "" : " (failed)", windowSeconds, windowSeconds < 0 ? " (failed)" : "",
                    toDialog);
        if (rc == 0)
            cli.push_back(cliSeconds);
        if (windowSeconds >= 0)
        {
            window.push_back(windowSeconds);
            dialog.push_back(windowSeconds - toDialog);
        }
    }
    driver.Close();

    // Without a window manager every window that hides costs Wine about two seconds:
    // the options dialog's close is most of the time before the progress dialog.
    if (!cli.empty() && !window.empty())
    {
        std::printf("optimize, median of %d: kwzcli %.2f s, window %.2f s, window / kwzcli %.2f\n", rounds, Median(cli),
                    Median(window), Median(window) / Median(cli));
        std::printf("the progress dialog alone: %.2f s, progress dialog / kwzcli %.2f\n", Median(dialog),
                    Median(dialog) / Median(cli));
    }
    else
        std::printf("optimize: no complete pair of runs to compare\n");

    // The state before the first run comes back.
    if (RunCli(dir, "restore") != 0)
        std::printf("restore through kwzcli failed: the prefix keeps the optimized state\n");
    if (option != absent)
        CRegStringValue(OptionText, "", true).Assign(option);
    else if (HKEY key; RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\ZELKO", 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS)
    {
        RegDeleteValueA(key, "OPTION");
        RegCloseKey(key);
    }
    fs::remove_all(dir, ignored);
    return 0;
}
