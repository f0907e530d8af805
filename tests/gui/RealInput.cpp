#include "tests/gui/RealInput.h"
#include "tests/kit/Files.h"
#include "tests/kit/WaitUntil.h"

#include <cstdio>

namespace realinput {

namespace {

// The Unix path of a folder on drive Z: (the Unix root), or empty.
std::string UnixPath(const std::string& windowsPath)
{
    if (windowsPath.size() < 2 || (windowsPath[0] != 'Z' && windowsPath[0] != 'z') || windowsPath[1] != ':')
        return {};
    std::string unix = windowsPath.substr(2);
    for (char& c : unix)
        if (c == '\\')
            c = '/';
    return unix;
}

}  // namespace

bool XdoTool(const std::string& arguments)
{
    // Wine starts a Unix program named by its Unix path as a Unix process, with the
    // display of the prefix's programs in its environment, but gives no handle to wait
    // on: the shell writes the exit code into a file that is waited for instead.
    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof(folder), folder);
    static int calls = 0;
    char name[64];
    std::snprintf(name, sizeof(name), "\\realinput-%lu-%d.done", GetCurrentProcessId(), ++calls);
    std::string done = std::string(folder) + name;
    std::string unixDone = UnixPath(done);
    if (unixDone.empty())
    {
        std::fprintf(stderr, "realinput: the working folder %s is not on drive Z:\n", folder);
        return false;
    }
    DeleteFileA(done.c_str());
    std::string command = "/bin/sh -c \"/usr/bin/xdotool " + arguments + "; echo $? >'" + unixDone + ".tmp' && mv '" +
                          unixDone + ".tmp' '" + unixDone + "'\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    {
        std::fprintf(stderr, "realinput: xdotool did not start (error %lu)\n", GetLastError());
        return false;
    }
    if (process.hThread)
        CloseHandle(process.hThread);
    if (process.hProcess)
        CloseHandle(process.hProcess);
    if (!PollUntil([&] { return FileExists(done); }, std::chrono::milliseconds(30000), std::chrono::milliseconds(20)))
    {
        std::fprintf(stderr, "realinput: xdotool %s did not end within 30 s\n", arguments.c_str());
        return false;
    }
    char code[16] = {};
    HANDLE file = CreateFileA(done.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD read = 0;
    if (file != INVALID_HANDLE_VALUE)
    {
        ReadFile(file, code, sizeof(code) - 1, &read, nullptr);
        CloseHandle(file);
    }
    DeleteFileA(done.c_str());
    if (code[0] != '0')
        std::fprintf(stderr, "realinput: xdotool %s failed (exit %s)\n", arguments.c_str(), code);
    return code[0] == '0';
}

bool Drag(POINT from, POINT to, int steps)
{
    char step[64];
    std::string arguments;
    std::snprintf(step, sizeof(step), "mousemove %ld %ld sleep 0.2 mousedown 1 sleep 0.2 ", from.x, from.y);
    arguments += step;
    for (int n = 1; n <= steps; ++n)
    {
        std::snprintf(step, sizeof(step), "mousemove %ld %ld sleep 0.05 ", from.x + (to.x - from.x) * n / steps,
                      from.y + (to.y - from.y) * n / steps);
        arguments += step;
    }
    arguments += "sleep 0.2 mouseup 1";
    return XdoTool(arguments);
}

bool Click(POINT at)
{
    char arguments[96];
    std::snprintf(arguments, sizeof(arguments), "mousemove %ld %ld sleep 0.1 click 1", at.x, at.y);
    return XdoTool(arguments);
}

bool Key(const char* name)
{
    return XdoTool(std::string("key ") + name);
}

bool Activate(HWND window)
{
    // The X window behind a Wine window is one of its properties, readable from here.
    auto xid = reinterpret_cast<ULONG_PTR>(GetPropA(window, "__wine_x11_whole_window"));
    if (xid)
        XdoTool("windowactivate --sync " + std::to_string(xid));
    else
        SetForegroundWindow(window);
    if (PollUntil([&] { return GetForegroundWindow() == window; }, std::chrono::milliseconds(5000)))
        return true;
    std::fprintf(stderr, "realinput: window %p did not come to the front\n", static_cast<void*>(window));
    return false;
}

bool KeyTo(HWND window, const char* name)
{
    return Activate(window) && Key(name);
}

bool ClickOn(HWND window)
{
    RECT rect;
    if (!GetWindowRect(window, &rect))
        return false;
    return Click({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
}

}  // namespace realinput
