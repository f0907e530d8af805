// Scan throughput against a synthetic signature set (not a test; ./kwz bench runs it).
//   bench_scanner [SCALE...]   (default: 1 2 4 and the real-sized set)
// Per scale s: 5,000 s items with 20,000 s registry patterns (four value rows on one key
// per item) and 10,000 s file patterns (two files per item), over keys and folders the
// benchmark makes below its own key and folder. The floor is the platform work a scan
// cannot avoid: one open and value enumeration per distinct key, one open per distinct
// file, measured in the same run. Last, one set of 50,000 items, the size of a real
// signature database.
#include "platform/ProgramDir.h"
#include "scanner/MalwareScanner.h"
#include "store/DbConnection.h"
#include "store/FileBytes.h"
#include "store/SealedContainer.h"

#include "tests/kit/BoxRecorder.h"
#include "tests/kit/SignatureDbBuilder.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const char BenchKey[] = "Software\\KwzTest\\ScannerBench";
const char SealKeyText[] = "YmVuY2ggc2VhbCBrZXk=";
const int ItemsPerScale = 5000;
const int ValueRowsPerItem = 4;
const int FilesPerItem = 2;
// Items of the real-sized set, built the way every scale's set is.
const int LargeSetItems = 50000;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

void DeleteTree(HKEY parent, const char* sub)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(parent, sub, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return;
    for (;;)
    {
        char name[512];
        DWORD len = sizeof(name);
        if (RegEnumKeyExA(key, 0, name, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        DeleteTree(key, name);
    }
    RegCloseKey(key);
    RegDeleteKeyA(parent, sub);
}

std::string KeyPath(int item)
{
    return std::string(BenchKey) + "\\K" + std::to_string(item);
}

std::string FileName(int item, int j)
{
    return "f" + std::to_string(item) + "_" + std::to_string(j) + ".dat";
}

void MakeKeys(int items)
{
    for (int i = 0; i < items; ++i)
    {
        HKEY key = nullptr;
        RegCreateKeyExA(HKEY_CURRENT_USER, KeyPath(i).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
        for (int v = 0; v < ValueRowsPerItem; ++v)
        {
            std::string name = "V" + std::to_string(v);
            RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>("data"), 5);
        }
        RegCloseKey(key);
    }
}

bool MakeSignatures(const std::string& plain, int items, const std::string& folder, const std::string& container)
{
    SignatureDbBuilder signatures(plain);
    for (int i = 0; i < items; ++i)
    {
        signatures.Item(i, "Adware", ("Bench.Item" + std::to_string(i)).c_str(), "High");
        // Present values with other data: every row is read, none matches.
        for (int v = 0; v < ValueRowsPerItem; ++v)
            signatures.Pattern(i, "HKEY_CURRENT_USER", KeyPath(i), v, ("V" + std::to_string(v)).c_str(), "other");
        for (int j = 0; j < FilesPerItem; ++j)
            signatures.File(i, j, "2", folder, FileName(i, j));
    }
    return signatures.Seal(container);
}

// The unavoidable platform work of one scan.
double Floor(int items, const std::string& homeFolder, const std::string& folder)
{
    Clock::time_point start = Clock::now();
    std::vector<char> name(260);
    std::vector<BYTE> data(2048);
    for (int i = 0; i < items; ++i)
    {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, KeyPath(i).c_str(), 0, KEY_QUERY_VALUE, &key) == ERROR_SUCCESS)
        {
            for (DWORD index = 0;; ++index)
            {
                DWORD nameLen = static_cast<DWORD>(name.size());
                DWORD dataLen = static_cast<DWORD>(data.size());
                if (RegEnumValueA(key, index, name.data(), &nameLen, nullptr, nullptr, data.data(), &dataLen) !=
                    ERROR_SUCCESS)
                    break;
            }
            RegCloseKey(key);
        }
        for (int j = 0; j < FilesPerItem; ++j)
        {
            std::string path = homeFolder + "/" + folder + "/" + FileName(i, j);
            HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
            if (file != INVALID_HANDLE_VALUE)
                CloseHandle(file);
        }
    }
    return Seconds(start);
}

}  // namespace

int main(int argc, char** argv)
{
    std::filesystem::path scratch = std::filesystem::absolute("bench-scanner-scratch");
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    std::filesystem::create_directories(scratch / "db");
    SetProgramDir(scratch.string().c_str());
    std::string ini = std::string("[Install]\r\nSealKeyText=") + SealKeyText + "\r\n";
    ReplaceFileBytes((scratch / "KWZMain.ini").string().c_str(), reinterpret_cast<const unsigned char*>(ini.data()),
                     ini.size());
    BoxRecorder boxes;
    boxes.AnswerWith([](const RecordedBox& box) {
        std::printf("message: %s\n", box.text.c_str());
        return IDOK;
    });
    std::string plain = (scratch / "plain.db").string();
    {
        CDbConnection conf;
        conf.Open(plain.c_str(), 0);
        conf.ExecuteStatement("CREATE TABLE healed_history (id number(10) not null, result number(10) not null, "
                              "date_time varchar(20) not null);");
    }
    Seal(plain.c_str(), (scratch / "db" / "conf.xdb").string().c_str());

    const std::string folder = "KwzScanBench";
    struct Figures
    {
        double scan;
        double floor;
    };
    // One scan of a set of that many items, built as every set is, and its floor.
    auto run = [&](int items) {
        MakeKeys(items);
        MakeSignatures(plain, items, folder, (scratch / "db" / "vellmar01.xdb").string());

        CMalwareScanner engine;
        std::string home = engine.Folders().home;
        Clock::time_point start = Clock::now();
        std::shared_ptr<CFoundItemList> list;
        engine.StartScan([](const char*, const char*, const char*, int, bool) { return 0; }, list);
        engine.WaitForWorker();
        Figures figures = {Seconds(start), Floor(items, home, folder)};
        if (list && list->Size() != 0)
            std::printf("unexpected: %u items found\n", static_cast<unsigned>(list->Size()));
        return figures;
    };

    std::printf("scanner benchmark: per scale, 5000 items with 20000 registry and 10000 file patterns\n");
    std::printf("%5s %8s %10s %10s %12s %10s %8s\n", "scale", "items", "scan s", "floor s", "sig/s", "ratio",
                "per-row");
    double firstPerRow = 0;
    DeleteTree(HKEY_CURRENT_USER, BenchKey);
    // Scales named on the command line run alone, without the real-sized set.
    std::vector<int> scales = {1, 2, 4};
    if (argc > 1)
        scales.clear();
    for (int a = 1; a < argc; ++a)
        scales.push_back(std::max(1, std::atoi(argv[a])));
    for (int scale : scales)
    {
        int items = ItemsPerScale * scale;
        Figures f = run(items);
        double perRow = f.scan / (items * (ValueRowsPerItem + FilesPerItem));
        if (scale == 1)
            firstPerRow = perRow;
        std::printf("%5d %8d %10.3f %10.3f %12.0f %10.2f %8.2f\n", scale, items, f.scan, f.floor, items / f.scan,
                    f.scan / f.floor, perRow / firstPerRow);
    }
    std::printf("ratio: scan time over the floor (goal: within 1.1); per-row: cost per pattern row relative to"
                " scale 1 (linear cost stays near 1)\n");
    // A set of a real signature database's size, where a per-row cost shows at once.
    if (argc == 1)
    {
        Figures large = run(LargeSetItems);
        std::printf("real-sized set: %d items, scan %.3f s, floor %.3f s, %.0f signatures/s, ratio %.2f\n",
                    LargeSetItems, large.scan, large.floor, LargeSetItems / large.scan, large.scan / large.floor);
    }
    DeleteTree(HKEY_CURRENT_USER, BenchKey);
    std::filesystem::remove_all(scratch, ignored);
    return 0;
}
