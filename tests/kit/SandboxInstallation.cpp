#include "tests/kit/SandboxInstallation.h"

#include <filesystem>

namespace fs = std::filesystem;

std::string MakeSandboxInstallation(const std::string& name, const SandboxOptions& options)
{
    // In the build tree whatever folder the driver was started from.
    // Backslashes throughout: tests compare it with paths the program forms.
    std::string dir = (fs::path(KWZ_SANDBOX_ROOT) / name).make_preferred().string();
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    fs::copy(KWZ_SHIPPED_INSTALL, dir, fs::copy_options::recursive);
    if (!options.shippedSignatures)
        for (const auto& entry : fs::directory_iterator(fs::path(dir) / "db"))
            if (entry.path().filename().string().rfind("vellmar", 0) == 0)
                fs::remove(entry.path());
    fs::create_directories(fs::path(dir) / "temp");
    if (options.program)
        AddProgram(dir);
    fs::create_directories(KWZ_SCREENSHOTS);
    return dir;
}

std::string AddProgram(const std::string& dir)
{
    fs::path exe = fs::path(dir) / "KWZMain.exe";
    std::error_code ignored;
    fs::remove(exe, ignored);  // an earlier run may have left an older build
    fs::copy_file(KWZ_MAIN_EXE, exe);
    return exe.string();
}
