// The cure keeps every file it deletes in the quarantine, and a quarantine that cannot
// be written never blocks the cure: the failure is said once, the next cure tries again.
#include "scanner/Quarantine.h"
#include "scanner/MalwareScanner.h"
#include "store/FileBytes.h"

#include "tests/scanner/ScannerTestKit.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace scannertest;

namespace {

const char QuarantineFailed[] = "격리 보관소에 치료하는 파일의 사본을 보관하지 못했습니다.\r\n"
                                "치료는 계속되며, 다음 치료 때 다시 보관을 시도합니다.";

std::string Bytes(char seed, size_t size)
{
    std::string bytes;
    for (size_t i = 0; i < size; ++i)
        bytes += static_cast<char>(seed + i * 7);
    return bytes;
}

// One spelling per path: the cure joins with "/", folder walks with "\\".
std::string Normal(std::string path)
{
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

std::string ReadText(const std::string& path)
{
    std::vector<unsigned char> bytes;
    EXPECT_TRUE(ReadFileBytes(path.c_str(), bytes)) << path;
    return std::string(bytes.begin(), bytes.end());
}

class CureQuarantine : public ScannerSandbox
{
protected:
    void SetUp() override
    {
        ScannerSandbox::SetUp();
        InstallSignature("quarantine", 1);
        Plant();
    }

    void Plant()
    {
        CreateDirectoryA((HomeTestFolder() + "\\Nest").c_str(), nullptr);
        CreateDirectoryA((HomeTestFolder() + "\\Nest\\Deep").c_str(), nullptr);
        for (const auto& [path, bytes] : planted)
            WriteText(path, bytes);
    }

    // Scans, selects everything found, cures; the cure's results.
    std::vector<std::pair<int, int>> CureAll()
    {
        CMalwareScanner engine;
        std::shared_ptr<CFoundItemList> list;
        EXPECT_TRUE(engine.StartScan([](const char*, const char*, const char*, int, bool) { return 0; }, list));
        engine.WaitForWorker();
        for (size_t i = 0; i < list->Size(); ++i)
            list->SetSelected(i, true);
        std::vector<std::pair<int, int>> results;
        EXPECT_TRUE(engine.StartCure(list, [&results](int index, int result) { results.push_back({index, result}); }));
        engine.WaitForWorker();
        return results;
    }

    size_t FailureBoxes() const
    {
        std::vector<RecordedBox> shown = Boxes();
        return std::count_if(shown.begin(), shown.end(),
                             [](const RecordedBox& box) { return box.text == QuarantineFailed; });
    }

    std::vector<std::pair<std::string, std::string>> planted = {
        {HomeTestFolder() + "\\one.bin", Bytes('\x01', 300)},
        {HomeTestFolder() + "\\two.bin", Bytes('\x80', 5000)},
        {HomeTestFolder() + "\\Nest\\a.txt", "nested file"},
        {HomeTestFolder() + "\\Nest\\Deep\\b.dat", Bytes('\x10', 70)},
    };
};

TEST_F(CureQuarantine, EveryDeletedFileIsKeptAndComesBackByteForByte)
{
    EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {-1, 0}}), CureAll());
    for (const auto& planting : planted)
        EXPECT_FALSE(PathExists(planting.first)) << planting.first;
    EXPECT_FALSE(PathExists(HomeTestFolder() + "\\Nest"));
    EXPECT_EQ(0u, FailureBoxes());

    CQuarantine quarantine;
    std::vector<QuarantineEntry> entries;
    ASSERT_EQ(CQuarantine::Done, quarantine.List(entries));
    ASSERT_EQ(planted.size(), entries.size());
    for (const QuarantineEntry& entry : entries)
    {
        auto at = std::find_if(planted.begin(), planted.end(),
                               [&entry](const auto& p) { return Normal(p.first) == Normal(entry.path); });
        ASSERT_NE(at, planted.end()) << entry.path;
        EXPECT_EQ(static_cast<long long>(at->second.size()), entry.size) << entry.path;
        EXPECT_EQ(entry.path.find("Nest") == std::string::npos ? 61 : 62, entry.inputNo) << entry.path;
    }

    for (const QuarantineEntry& entry : entries)
    {
        QuarantineEntry restored;
        ASSERT_EQ(CQuarantine::Done, quarantine.Restore(entry.number, restored)) << entry.path;
    }
    for (const auto& planting : planted)
        EXPECT_EQ(planting.second, ReadText(planting.first)) << planting.first;
    ASSERT_EQ(CQuarantine::Done, quarantine.List(entries));
    EXPECT_TRUE(entries.empty());
}

TEST_F(CureQuarantine, AnUnwritableQuarantineNeverBlocksTheCureAndIsSaidOnce)
{
    // A file where the backup folder should be: nothing can be written below it.
    WriteText(dir.File("SystemBackup"), "in the way");
    EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {-1, 0}}), CureAll());
    for (const auto& planting : planted)
        EXPECT_FALSE(PathExists(planting.first)) << planting.first;
    EXPECT_EQ(1u, FailureBoxes());

    // The next cure tries again and keeps what it deletes.
    DeleteFileA(dir.File("SystemBackup").c_str());
    boxes.clear();
    CleanMachine();
    CreateDirectoryA(HomeTestFolder().c_str(), nullptr);
    MakeConf({});
    Plant();
    EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {-1, 0}}), CureAll());
    EXPECT_EQ(0u, FailureBoxes());
    std::vector<QuarantineEntry> entries;
    ASSERT_EQ(CQuarantine::Done, CQuarantine().List(entries));
    EXPECT_EQ(planted.size(), entries.size());
}

TEST_F(CureQuarantine, ADamagedIndexIsSaidOnceAndKeptAsItIs)
{
    CQuarantine quarantine;
    CreateDirectoryA(dir.File("SystemBackup").c_str(), nullptr);
    CreateDirectoryA(quarantine.Folder().c_str(), nullptr);
    WriteText(quarantine.IndexPath(), "not a container at all");
    EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {-1, 0}}), CureAll());
    EXPECT_FALSE(PathExists(planted[0].first));
    std::vector<RecordedBox> shown = Boxes();
    EXPECT_EQ(1, std::count_if(shown.begin(), shown.end(), [](const RecordedBox& box) {
                  return box.text.find("격리 보관소의 목록이 손상되어") == 0;
              }));
    EXPECT_EQ("not a container at all", ReadText(quarantine.IndexPath()));
}

class ClassRuleQuarantine : public ScannerSandbox
{
};

TEST_F(ClassRuleQuarantine, TheServerLibraryTheClassRuleDeletesIsKept)
{
    InstallSignature("registry_rules", 1);
    std::string dll = dir.File("good.dll");
    ASSERT_TRUE(CopyFileA(KWZ_COM_GOOD, dll.c_str(), FALSE));
    std::string original = ReadText(dll);
    SetText("clsid\\{11111111-0000-0000-0000-000000000001}\\InprocServer32", "", dll);

    CMalwareScanner engine;
    std::shared_ptr<CFoundItemList> list;
    ASSERT_TRUE(engine.StartScan([](const char*, const char*, const char*, int, bool) { return 0; }, list));
    engine.WaitForWorker();
    bool any = false;
    for (size_t i = 0; i < list->Size(); ++i)
    {
        list->SetSelected(i, list->At(i).inputNo == 11);
        any = any || list->At(i).inputNo == 11;
    }
    ASSERT_TRUE(any) << "the class is found";
    ASSERT_TRUE(engine.StartCure(list, [](int, int) {}));
    engine.WaitForWorker();
    EXPECT_FALSE(PathExists(dll));

    CQuarantine quarantine;
    std::vector<QuarantineEntry> entries;
    ASSERT_EQ(CQuarantine::Done, quarantine.List(entries));
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ(Normal(dll), Normal(entries[0].path));
    EXPECT_EQ(11, entries[0].inputNo);
    QuarantineEntry restored;
    ASSERT_EQ(CQuarantine::Done, quarantine.Restore(entries[0].number, restored));
    EXPECT_EQ(original, ReadText(dll));
}

}  // namespace
