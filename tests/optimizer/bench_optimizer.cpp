// Prints keys per second of our REGEDIT4 exporter and of regedit.exe /e on the same
// subtree, and their ratio; then how long the restore's comparison of that export with
// the live registry takes. Files go to the working folder and are deleted after.
// Each round also walks the subtree with the registry calls the export makes and writes
// nothing: the floor an exporter over these calls cannot go below.
//   bench_optimizer [path below HKEY_LOCAL_MACHINE [rounds]]
#include "optimizer/ExportKey.h"
#include "optimizer/RestoreCheck.h"
#include "optimizer/RunAndWait.h"

#include "tests/kit/BoxRecorder.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to, LARGE_INTEGER frequency)
{
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Sections in an export: lines that start with '['.
long CountSections(const std::string& path, bool wide)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return -1;
    long sections = 0;
    int previous = '\n';
    for (int c; (c = std::fgetc(file)) != EOF;)
    {
        if (wide)
        {
            // UTF-16: take every other byte, the low one.
            int high = std::fgetc(file);
            if (high == EOF)
                break;
            if (high != 0)
            {
                previous = 0;
                continue;
            }
        }
        if (c == '[' && previous == '\n')
            ++sections;
        previous = c;
    }
    std::fclose(file);
    return sections;
}

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    size_t n = times.size();
    return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
}

// The export's registry calls and nothing else: per key one open, one information
// query and one close, one call per value and one per sub-key name. Returns the calls.
long WalkKey(HKEY parent, const char* name, std::vector<char>& valueName, std::vector<BYTE>& data, int depth)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(parent, name, 0, KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return 1;
    long calls = 3;
    DWORD subKeys = 0, values = 0, longestName = 0, longestData = 0;
    if (RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, &longestName,
                         &longestData, nullptr, nullptr) == ERROR_SUCCESS)
    {
        valueName.resize(std::max<size_t>(valueName.size(), 2 * longestName + 2));
        data.resize(std::max<size_t>(data.size(), longestData + 1));
        for (DWORD i = 0; i < values; ++i, ++calls)
        {
            DWORD nameLength = static_cast<DWORD>(valueName.size());
            DWORD dataLength = static_cast<DWORD>(data.size());
            DWORD type = 0;
            LONG rc = RegEnumValueA(key, i, valueName.data(), &nameLength, nullptr, &type, data.data(), &dataLength);
            if (rc != ERROR_SUCCESS && rc != ERROR_MORE_DATA)
                break;
        }
        char sub[1024];
        for (DWORD i = 0; i < subKeys && depth < 100; ++i, ++calls)
        {
            DWORD length = sizeof(sub);
            LONG rc = RegEnumKeyExA(key, i, sub, &length, nullptr, nullptr, nullptr, nullptr);
            if (rc == ERROR_MORE_DATA)
                continue;
            if (rc != ERROR_SUCCESS)
                break;
            calls += WalkKey(key, sub, valueName, data, depth + 1);
        }
    }
    RegCloseKey(key);
    return calls;
}

std::string WorkFile(const char* name)
{
    char folder[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, folder);
    return std::string(folder) + "\\" + name;
}

}  // namespace

int main(int argc, char** argv)
{
    const char* root = "HKEY_LOCAL_MACHINE";
    const char* path = argc > 1 ? argv[1] : "Software";
    BoxRecorder boxes;
    boxes.AnswerWith([](const RecordedBox& box) {
        std::printf("message: %s\n", box.text.c_str());
        return IDOK;
    });
    LARGE_INTEGER frequency, a, b, c;
    QueryPerformanceFrequency(&frequency);
    std::string ours = WorkFile("bench_exportkey.reg");
    std::string theirs = WorkFile("bench_regedit.reg");
    std::string arguments = "/s /e \"" + theirs + "\" \"" + root + "\\" + path + "\"";

    // The best of a few alternating rounds: a shared machine's load only ever adds time.
    // The median shows how much of that load the rounds met.
    const int Rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    double ourTime = 1e9;
    double theirTime = 1e9;
    std::vector<double> ourTimes;
    std::vector<double> theirTimes;
    std::vector<double> walkTimes;
    long walkCalls = 0;
    int started = 0;
    for (int round = 0; round < Rounds; ++round)
    {
        std::vector<char> valueName(520);
        std::vector<BYTE> data(4096);
        QueryPerformanceCounter(&a);
        walkCalls = WalkKey(HKEY_LOCAL_MACHINE, path, valueName, data, 0);
        QueryPerformanceCounter(&b);
        walkTimes.push_back(Seconds(a, b, frequency));
        DeleteFileA(ours.c_str());
        QueryPerformanceCounter(&a);
        ExportKey(root, path, ours.c_str());
        QueryPerformanceCounter(&b);
        ourTimes.push_back(Seconds(a, b, frequency));
        ourTime = std::min(ourTime, ourTimes.back());
        DeleteFileA(theirs.c_str());
        QueryPerformanceCounter(&b);
        started = RunAndWait(RegeditCommand().c_str(), arguments.c_str());
        QueryPerformanceCounter(&c);
        theirTimes.push_back(Seconds(b, c, frequency));
        theirTime = std::min(theirTime, theirTimes.back());
    }

    long ourKeys = CountSections(ours, false);
    long theirKeys = CountSections(theirs, true);
    std::printf("best of %d rounds\n", Rounds);
    std::printf("ExportKey %s\\%s: %ld keys in %.2f s, %.0f keys/s\n", root, path, ourKeys, ourTime,
                ourTime > 0 ? ourKeys / ourTime : 0.0);
    if (started != 0)
        std::printf("regedit.exe could not be started\n");
    else
        std::printf("regedit /e %s\\%s: %ld keys in %.2f s, %.0f keys/s\n", root, path, theirKeys, theirTime,
                    theirTime > 0 ? theirKeys / theirTime : 0.0);
    if (ourTime > 0 && theirTime > 0)
    {
        std::printf("ratio (ExportKey speed / regedit speed): %.2f\n",
                    (ourKeys / ourTime) / (theirKeys > 0 ? theirKeys / theirTime : 1.0));
        double ourMedian = Median(ourTimes);
        double theirMedian = Median(theirTimes);
        std::printf("median of %d rounds: ExportKey %.2f s, regedit %.2f s, ratio %.2f\n", Rounds, ourMedian,
                    theirMedian, (ourKeys / ourMedian) / (theirKeys > 0 ? theirKeys / theirMedian : 1.0));
        // The goal is put in time on the same key: ExportKey within 0.75 of regedit's time.
        std::printf("time ratio (ExportKey time / regedit time, goal: at most 0.75): best %.2f, median %.2f\n",
                    ourTime / theirTime, ourMedian / theirMedian);
    }
    double walkBest = *std::min_element(walkTimes.begin(), walkTimes.end());
    double walkMedian = Median(walkTimes);
    std::printf("walk with the export's registry calls, no output: %ld calls in %.2f s (median %.2f s, %.1f us a "
                "call); ExportKey time / walk time: best %.2f, median %.2f\n",
                walkCalls, walkBest, walkMedian, walkCalls > 0 ? walkBest * 1e6 / walkCalls : 0.0,
                walkBest > 0 ? ourTime / walkBest : 0.0, walkMedian > 0 ? Median(ourTimes) / walkMedian : 0.0);
    // The comparison after a restore, with the subtree as a listed key (so values and
    // sub-keys the export lacks are looked for too), on the export just written.
    std::string text;
    if (FILE* file = std::fopen(ours.c_str(), "rb"))
    {
        char buffer[1 << 16];
        for (size_t got; (got = std::fread(buffer, 1, sizeof(buffer), file)) > 0;)
            text.append(buffer, got);
        std::fclose(file);
    }
    double checkTime = 1e9;
    std::vector<RestoreDifference> differences;
    std::string error;
    for (int round = 0; round < Rounds; ++round)
    {
        std::vector<RestoreDifference> found;
        QueryPerformanceCounter(&a);
        bool read = CompareWithBackup(text, "", {std::string(root) + "\\" + path}, false, found, error);
        QueryPerformanceCounter(&b);
        checkTime = std::min(checkTime, Seconds(a, b, frequency));
        if (read)
            differences = found;
    }
    if (!error.empty())
        std::printf("the export does not read back: %s\n", error.c_str());
    else
        std::printf("restore check of %ld keys: %.2f s, %.0f keys/s, %zu differences\n", ourKeys, checkTime,
                    checkTime > 0 ? ourKeys / checkTime : 0.0, differences.size());
    // The live registry moves while the bench runs; what it found is shown, not judged.
    for (size_t i = 0; i < differences.size() && i < 5; ++i)
        std::printf("  %s\n", DifferenceLine(differences[i]).c_str());
    DeleteFileA(ours.c_str());
    DeleteFileA(theirs.c_str());
    return 0;
}
