// Keeping a tree into the quarantine (not a test; ./kwz bench runs it). A cure of a
// folder keeps its F files with one reading and one writing of the index; the floor is
// copying and sealing the same F files alone. Printed: the time for 200 files into a
// quarantine of 2,000 entries beside that floor, their ratio (goal: within 1.5x), and
// the time as the quarantine grows, which should rise by a constant per 1,000 entries.
#include "platform/ProgramDir.h"
#include "scanner/Quarantine.h"
#include "scanner/QuarantineIndex.h"
#include "store/FileBytes.h"
#include "store/SealedContainer.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const char SealKeyText[] = "YmVuY2ggc2VhbCBrZXk=";
const int TreeFiles = 200;
const size_t FileBytes = 16 * 1024;  // a typical small program file of a cure

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

bool WriteBytes(const std::string& path, const std::string& bytes)
{
    return ReplaceFileBytes(path.c_str(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// Files that do not compress to nothing, each different.
std::vector<std::string> MakeFiles(const std::string& folder, int count, size_t size)
{
    std::filesystem::create_directories(folder);
    std::vector<std::string> paths;
    unsigned seed = 12345;
    for (int i = 0; i < count; ++i)
    {
        std::string bytes(size, '\0');
        for (char& c : bytes)
        {
            seed = seed * 1103515245u + 12345u;
            c = static_cast<char>((seed >> 16) & 0x3F);
        }
        std::string path = folder + "\\file" + std::to_string(i) + ".dll";
        if (WriteBytes(path, bytes))
            paths.push_back(path);
    }
    return paths;
}

// A fresh installation whose quarantine holds entries kept copies.
bool MakeInstallation(const std::string& dir, int entries)
{
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    std::filesystem::create_directories(dir);
    if (!SetProgramDir(dir.c_str()) ||
        !WriteBytes(dir + "\\KWZMain.ini", std::string("[Install]\r\nSealKeyText=") + SealKeyText + "\r\n"))
        return false;
    if (entries == 0)
        return true;
    // The index as earlier cures left it; their copies play no part in keeping more.
    QuarantineIndex index;
    for (int number = 1; number <= entries; ++number)
    {
        QuarantineEntry entry;
        entry.number = number;
        entry.path = dir + "\\earlier\\file" + std::to_string(number) + ".dll";
        entry.size = 4096;
        entry.fileTime = "2026-12-01 12:00:00";
        entry.inputNo = 1;
        entry.container = std::to_string(number) + ".xdb";
        entry.quarantined = "2026-12-01 12:00:00";
        index.entries.push_back(entry);
    }
    index.nextNumber = entries + 1;
    std::filesystem::create_directories(dir + "\\SystemBackup\\Quarantine");
    return WriteQuarantineIndex(CQuarantine().IndexPath(), index);
}

double KeepTree(const std::vector<std::string>& paths)
{
    std::vector<bool> kept;
    Clock::time_point start = Clock::now();
    CQuarantine::Result result = CQuarantine().KeepAll(paths, 2, kept);
    double seconds = Seconds(start);
    if (result != CQuarantine::Done)
        std::printf("  keeping failed: %s\n", CQuarantine().Describe(result).c_str());
    return seconds;
}

double SealAlone(const std::vector<std::string>& paths, const std::string& folder)
{
    std::filesystem::create_directories(folder);
    Clock::time_point start = Clock::now();
    for (size_t i = 0; i < paths.size(); ++i)
        Seal(paths[i].c_str(), (folder + "\\" + std::to_string(i + 1) + ".xdb").c_str());
    return Seconds(start);
}

}  // namespace

int main()
{
    std::string root = std::filesystem::absolute("bench-quarantine").string();
    std::string dir = root + "\\install";
    std::vector<std::string> tree = MakeFiles(root + "\\tree", TreeFiles, FileBytes);

    std::printf("quarantine: %d files of %u bytes kept as one tree (one reading and writing of the index)\n", TreeFiles,
                static_cast<unsigned>(FileBytes));
    if (!MakeInstallation(dir, 2000))
    {
        std::printf("  the installation could not be made\n");
        return 1;
    }
    double floor = SealAlone(tree, root + "\\alone");
    double kept = KeepTree(tree);
    std::printf("  into 2,000 entries: %.3f s; copy and seal alone: %.3f s; ratio %.2f (goal <= 1.50)\n", kept, floor,
                floor > 0 ? kept / floor : 0.0);

    std::printf("  growth with the quarantine's size (same %d files):\n", TreeFiles);
    double first = 0;
    for (int entries : {0, 1000, 2000, 4000})
    {
        if (!MakeInstallation(dir, entries))
        {
            std::printf("  the installation of %d entries could not be made\n", entries);
            return 1;
        }
        double seconds = KeepTree(tree);
        if (entries == 0)
            first = seconds;
        std::printf("    %5d entries: %.3f s (+%.1f ms per 1,000 entries)\n", entries, seconds,
                    entries ? (seconds - first) * 1000.0 * 1000.0 / entries : 0.0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return 0;
}
