#include "tests/gui/SandboxInstallation.h"

#include <filesystem>

namespace fs = std::filesystem;

std::string MakeSandboxInstallation(const std::string& name)
{
    std::string dir = fs::absolute(name).string();
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    fs::copy(KWZ_DEMO_INSTALL, dir, fs::copy_options::recursive);
    fs::path exe = fs::path(dir) / "KWZMain.exe";
    fs::remove(exe, ignored);  // the demo may hold an older build
    fs::copy_file(KWZ_MAIN_EXE, exe);
    fs::create_directories(KWZ_SCREENSHOTS);
    return dir;
}
