// The cure keeps every file it deletes in the quarantine; a quarantine that cannot be
// written never blocks the cure, and the files deleted without a copy are counted and
// said once, with the cause. No row reaches into the installation folder.
#include "scanner/Quarantine.h"
#include "scanner/MalwareScanner.h"
#include "store/FileBytes.h"

#include "store/InstallSettings.h"
#include "store/SealedContainer.h"

#include "tests/scanner/ScannerTestKit.h"
#include "tests/tools/CliRun.h"
#include "tests/kit/Files.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace scannertest;

namespace {

// Opening text of every loss message. LossBoxes keeps only the boxes whose text starts with it,
// and the loss test expects the whole box to be this prefix, the count sentence, "\r\n" and then
// DiskCause.
const char LossesStart[] = "치료하면서 파일 ";
// Cause line that follows the count when the quarantine could not be written. The loss test
// matches it exactly.
const char DiskCause[] = "격리 보관소에 쓰지 못했습니다(디스크가 가득 찼거나 접근 권한이 없습니다).";

// Makes size repeatable bytes where byte i is seed + i * 7 cut to a char, so it wraps past 255.
// For example, seed 1 gives 1, 8, 15 and so on. The files therefore differ in content and size,
// and a restored file can be compared byte for byte.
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
    // Only '/' becomes '\\'. Case and doubled separators stay as they are, so two paths must
    // otherwise match exactly.
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// Installs the "quarantine" signature and plants four files before each test. Every check compares
// against planted, which holds each file's path and content.
class CureQuarantine : public ScannerSandbox
{
protected:
    void SetUp() override
    {
        ScannerSandbox::SetUp();
        InstallSignature("quarantine", 1);
        Plant();
    }

    // Creates the parent before the child because CreateDirectoryA makes one level only. The later
    // tests call this again after CleanMachine to replant the same files.
    void Plant()
    {
        CreateDirectoryA((HomeTestFolder() + "\\Nest").c_str(), nullptr);
        CreateDirectoryA((HomeTestFolder() + "\\Nest\\Deep").c_str(), nullptr);
        for (const auto& [path, bytes] : planted)
            WriteWholeFile(path, bytes);
    }

    // Scans, selects everything found, cures; the cure's results.
    std::vector<std::pair<int, int>> CureAll()
    {
        // A fresh engine for each call. Nothing is carried over from an earlier scan or cure,
        // apart from what is on disk.
        CMalwareScanner engine;
        std::shared_ptr<CFoundItemList> list;
        // The scan callback answers 0 to every report. list is filled by the worker and read only
        // after WaitForWorker returns.
        EXPECT_TRUE(engine.StartScan([](const char*, const char*, const char*, int, bool) { return 0; }, list));
        engine.WaitForWorker();
        // Every found item is selected, so the cure handles every row the scan matched.
        for (size_t i = 0; i < list->Size(); ++i)
            list->SetSelected(i, true);
        std::vector<std::pair<int, int>> results;
        // Each (index, result) report is appended in the order the worker sends it. The vector is
        // read only after the worker has finished.
        EXPECT_TRUE(engine.StartCure(list, [&results](int index, int result) { results.push_back({index, result}); }));
        engine.WaitForWorker();
        // Read after the worker has finished, so it holds this cure's count of files deleted
        // without a kept copy.
        lastUnkept = engine.UnkeptFiles();
        return results;
    }

    // The boxes that say files went without a kept copy.
    std::vector<std::string> LossBoxes() const
    {
        std::vector<std::string> texts;
        // Boxes recorded for any other message are skipped. A box counts only when LossesStart
        // sits at position 0.
        for (const RecordedBox& box : Boxes())
            if (box.text.find(LossesStart) == 0)
                texts.push_back(box.text);
        return texts;
    }

    // Stays -1 until a CureAll has run, so a test can tell "no cure" from "no losses".
    int lastUnkept = -1;
    // Four files at three depths, with sizes 300, 5000, 11 and 70 bytes. Member initializers run
    // when the fixture is built, before SetUp, so HomeTestFolder is read at that point.
    std::vector<std::pair<std::string, std::string>> planted = {
        {HomeTestFolder() + "\\one.bin", Bytes('\x01', 300)},
        {HomeTestFolder() + "\\two.bin", Bytes('\x80', 5000)},
        {HomeTestFolder() + "\\Nest\\a.txt", "nested file"},
        {HomeTestFolder() + "\\Nest\\Deep\\b.dat", Bytes('\x10', 70)},
    };
};

TEST_F(CureQuarantine, EveryDeletedFileIsKeptAndComesBackByteForByte)
{
    // Two selected items each report 0, then a final pair with index -1 also reports 0.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {-1, 0}}), CureAll());
    for (const auto& planting : planted)
        EXPECT_FALSE(FileExists(planting.first)) << planting.first;
    EXPECT_FALSE(FileExists(HomeTestFolder() + "\\Nest"));
    EXPECT_TRUE(LossBoxes().empty());

    CQuarantine quarantine;
    std::vector<QuarantineEntry> entries;
    ASSERT_EQ(CQuarantine::Done, quarantine.List(entries));
    ASSERT_EQ(planted.size(), entries.size());
    for (const QuarantineEntry& entry : entries)
    {
        // Entry paths may be joined with "/". Both sides are normalized before they are compared.
        auto at = std::find_if(planted.begin(), planted.end(),
                               [&entry](const auto& p) { return Normal(p.first) == Normal(entry.path); });
        ASSERT_NE(at, planted.end()) << entry.path;
        EXPECT_EQ(static_cast<long long>(at->second.size()), entry.size) << entry.path;
        // Each entry keeps the number of the row that matched it. For example, one.bin directly in
        // the home test folder carries 61, and Nest\Deep\b.dat carries 62.
        EXPECT_EQ(entry.path.find("Nest") == std::string::npos ? 61 : 62, entry.inputNo) << entry.path;
    }

    for (const QuarantineEntry& entry : entries)
    {
        QuarantineEntry restored;
        // Restore looks the entry up by its number. The returned entry is not checked here.
        ASSERT_EQ(CQuarantine::Done, quarantine.Restore(entry.number, restored)) << entry.path;
    }
    // The bytes must equal what was planted. This also needs Restore to bring back the Nest and
    // Nest\Deep folders that the cure removed.
    for (const auto& planting : planted)
        EXPECT_EQ(planting.second, FileText(planting.first)) << planting.first;
    ASSERT_EQ(CQuarantine::Done, quarantine.List(entries));
    // A restored entry leaves the index, so after restoring all four the list is empty.
    EXPECT_TRUE(entries.empty());
}

TEST_F(CureQuarantine, FilesDeletedWithoutACopyAreCountedAndSaidOnceWithTheirCause)
{
    // A file where the backup folder should be: nothing can be written below it.
    WriteWholeFile(dir.File("SystemBackup"), "in the way");
    // The results are the same as when the quarantine works, so a failed copy never turns into a
    // failed cure result.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {-1, 0}}), CureAll());
    for (const auto& planting : planted)
        EXPECT_FALSE(FileExists(planting.first)) << planting.first;
    // Exactly one box covers all four files, not one box per file.
    EXPECT_EQ(std::vector<std::string>{std::string(LossesStart) +
                                       "4개를 격리 보관소에 사본을 보관하지 못한 채 "
                                       "삭제했습니다.\r\n" +
                                       DiskCause},
              LossBoxes());
    // Counts files, not items. It is 4 although only two items were cured.
    EXPECT_EQ(4, lastUnkept);

    // The next cure tries again and keeps what it deletes.
    DeleteFileA(dir.File("SystemBackup").c_str());
    // The recorded boxes are cleared so that LossBoxes below sees only the second cure.
    boxes.clear();
    CleanMachine();
    CreateDirectoryA(HomeTestFolder().c_str(), nullptr);
    MakeConf({});
    // The home folder, configuration and planted files are rebuilt before the second cure.
    Plant();
    EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {-1, 0}}), CureAll());
    EXPECT_TRUE(LossBoxes().empty());
    // Nothing was lost this time, and all four files are in the quarantine.
    EXPECT_EQ(0, lastUnkept);
    std::vector<QuarantineEntry> entries;
    ASSERT_EQ(CQuarantine::Done, CQuarantine().List(entries));
    EXPECT_EQ(planted.size(), entries.size());
}

TEST_F(CureQuarantine, AnIndexThatDoesNotReadIsSetAsideAndEveryFileIsStillKept)
{
    CQuarantine quarantine;
    // The parent first, then the quarantine folder, so the index file can be written straight into
    // it.
    CreateDirectoryA(dir.File("SystemBackup").c_str(), nullptr);
    CreateDirectoryA(quarantine.Folder().c_str(), nullptr);
    // Damaged, and one sealed with another key.
    std::string otherKey = dir.File("other.plain");
    WriteWholeFile(otherKey, "an index of another key");
    // Seal uses this key text while the override is set. Clearing it with nullptr before the cure
    // makes everything after it use the suite's own key.
    SetSealKeyTextOverride("b3RoZXIga2V5IG9mIHRoZSBzdWl0ZQ==");
    ASSERT_TRUE(Seal(otherKey.c_str(), (quarantine.Folder() + "\\index.xdb").c_str()));
    SetSealKeyTextOverride(nullptr);
    // Read back through IndexPath(). Each loop round rewrites the index from this saved copy.
    std::string sealedElsewhere = FileText(quarantine.IndexPath());
    // Two unreadable indexes: text that is no container, and a container sealed under another key.
    // Each round writes one of them over the index and cures from a freshly planted home folder.
    for (const std::string& index : {std::string("not a container at all"), sealedElsewhere})
    {
        // The first ten characters tell the two rounds apart in failure output.
        SCOPED_TRACE(index.substr(0, 10));
        WriteWholeFile(quarantine.IndexPath(), index);
        boxes.clear();
        CleanMachine();
        CreateDirectoryA(HomeTestFolder().c_str(), nullptr);
        MakeConf({});
        Plant();
        std::vector<std::string> before = quarantine.SetAsideIndexes();
        EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {-1, 0}}), CureAll());
        EXPECT_FALSE(FileExists(planted[0].first));
        EXPECT_TRUE(LossBoxes().empty());
        EXPECT_EQ(0, lastUnkept);
        std::vector<std::string> after = quarantine.SetAsideIndexes();
        // Only one index was unreadable, so only one file may be added to the set-aside list.
        ASSERT_EQ(before.size() + 1, after.size());
        std::vector<QuarantineEntry> entries;
        ASSERT_EQ(CQuarantine::Done, quarantine.List(entries));
        // Every file of this cure, beside what an earlier one left and the set-aside index kept.
        size_t kept = 0;
        // Adds one for each entry whose normalized path equals a planted path.
        for (const QuarantineEntry& entry : entries)
            for (const auto& planting : planted)
                kept += Normal(planting.first) == Normal(entry.path) ? 1 : 0;
        EXPECT_LE(planted.size(), kept);
        bool found = false;
        // Passes if any set-aside file is identical to the index written this round.
        for (const std::string& aside : after)
            found = found || FileText(aside) == index;
        EXPECT_TRUE(found) << "set aside byte for byte";
        // Restoring every entry puts the files back and empties the index before the next round.
        // The results are not checked.
        for (QuarantineEntry& entry : entries)
            quarantine.Restore(entry.number, entry);
    }
}

TEST_F(CureQuarantine, KwzcliCureExitsOneWhenAFileWentWithoutACopy)
{
    WriteWholeFile(dir.File("SystemBackup"), "in the way");
    // The command-line tool runs against the sandbox's dir while SystemBackup is blocked by a
    // plain file.
    clitest::CliRun run = clitest::RunCli(dir, {"--program-dir", dir.Path(), "--answer", "ok", "cure", "--yes"});
    // Every file was deleted, yet the exit code is 1. Losses alone decide it.
    EXPECT_EQ(1u, run.exitCode) << run.out << run.err;
    EXPECT_NE(std::string::npos, run.out.find("deleted without a kept copy in the quarantine: 4 files")) << run.out;
    for (const auto& planting : planted)
        EXPECT_FALSE(FileExists(planting.first)) << planting.first;

    // Only the blocker, the configuration and the files are reset before the second run. The boxes
    // and the machine state stay as they are.
    DeleteFileA(dir.File("SystemBackup").c_str());
    MakeConf({});
    Plant();
    run = clitest::RunCli(dir, {"--program-dir", dir.Path(), "--answer", "ok", "cure", "--yes"});
    // With the quarantine writable again, the same command exits 0.
    EXPECT_EQ(0u, run.exitCode) << run.out << run.err;
}

TEST_F(CureQuarantine, NoRowDeletesAnythingInTheInstallationFolder)
{
    // The installation itself below the home folder, where signature rows can reach.
    std::string install = HomeTestFolder() + "\\Install";
    // "" creates the install folder itself first, so the three subfolders can follow.
    for (const char* folder : {"", "\\db", "\\temp", "\\SystemBackup"})
        CreateDirectoryA((install + folder).c_str(), nullptr);
    // The ini and the configuration database come from the sandbox, so the copy under the home
    // folder is a working installation.
    for (const char* file : {"KWZMain.ini", "db\\conf.xdb"})
        ASSERT_TRUE(CopyFileA(dir.File(file).c_str(), (install + "\\" + file).c_str(), FALSE)) << file;
    // These rows name paths that reach into the installation below the home folder.
    ASSERT_TRUE(CopyFileA(Fixture("install_rows.xdb").c_str(), (install + "\\db\\vellmar01.xdb").c_str(), FALSE));
    // Switches the program folder to the copy, so the engine and the default CQuarantine both use
    // it. It is switched back after the cure.
    ASSERT_TRUE(SetProgramDir(install.c_str()));
    WriteWholeFile(install + "\\SystemBackup\\backup.reg", "REGEDIT4");
    WriteWholeFile(HomeTestFolder() + "\\outside.bin", "outside");
    // A copy kept earlier.
    std::string earlier = HomeTestFolder() + "\\earlier.bin";
    WriteWholeFile(earlier, "earlier");
    ASSERT_EQ(CQuarantine::Done, CQuarantine().Keep(earlier, 1));
    DeleteFileA(earlier.c_str());

    CMalwareScanner engine;
    std::shared_ptr<CFoundItemList> list;
    ASSERT_TRUE(engine.StartScan([](const char*, const char*, const char*, int, bool) { return 0; }, list));
    engine.WaitForWorker();
    // Only one item is found. Nothing inside the installation is matched.
    ASSERT_EQ(1u, list->Size());
    list->SetSelected(0, true);
    ASSERT_TRUE(engine.StartCure(list, [](int, int) {}));
    engine.WaitForWorker();
    SetProgramDir(dir.Path().c_str());

    // The file outside the installation was deleted, while backup.reg and the ini inside it are
    // untouched.
    EXPECT_FALSE(FileExists(HomeTestFolder() + "\\outside.bin"));
    EXPECT_EQ("REGEDIT4", FileText(install + "\\SystemBackup\\backup.reg"));
    EXPECT_TRUE(FileExists(install + "\\KWZMain.ini"));
    std::vector<QuarantineEntry> entries;
    // Opened by explicit path because the program folder has already been switched back.
    ASSERT_EQ(CQuarantine::Done, CQuarantine(install + "\\SystemBackup\\Quarantine").List(entries));
    // Two entries in the order they were kept: the earlier copy, then outside.bin. Nothing from
    // inside the installation was added.
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ(Normal(earlier), Normal(entries[0].path));
    EXPECT_EQ(Normal(HomeTestFolder() + "\\outside.bin"), Normal(entries[1].path));
}

// Adds nothing to ScannerSandbox. The test installs its own signature.
class ClassRuleQuarantine : public ScannerSandbox
{
};

TEST_F(ClassRuleQuarantine, TheServerLibraryTheClassRuleDeletesIsKept)
{
    InstallSignature("registry_rules", 1);
    std::string dll = HomeTestFolder() + "\\good.dll";  // no cure deletes in the installation
    // A real COM library, so the class rule has a server file to find.
    ASSERT_TRUE(CopyFileA(KWZ_COM_GOOD, dll.c_str(), FALSE));
    std::string original = FileText(dll);
    // Points the class's InprocServer32 default value at the copied library.
    SetText("clsid\\{11111111-0000-0000-0000-000000000001}\\InprocServer32", "", dll);

    CMalwareScanner engine;
    std::shared_ptr<CFoundItemList> list;
    ASSERT_TRUE(engine.StartScan([](const char*, const char*, const char*, int, bool) { return 0; }, list));
    engine.WaitForWorker();
    bool any = false;
    for (size_t i = 0; i < list->Size(); ++i)
    {
        // Only items found by row 11 are selected. any records that at least one exists.
        list->SetSelected(i, list->At(i).inputNo == 11);
        any = any || list->At(i).inputNo == 11;
    }
    ASSERT_TRUE(any) << "the class is found";
    ASSERT_TRUE(engine.StartCure(list, [](int, int) {}));
    engine.WaitForWorker();
    EXPECT_FALSE(FileExists(dll));

    CQuarantine quarantine;
    std::vector<QuarantineEntry> entries;
    ASSERT_EQ(CQuarantine::Done, quarantine.List(entries));
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ(Normal(dll), Normal(entries[0].path));
    // The entry carries row 11, the class rule that deleted the file.
    EXPECT_EQ(11, entries[0].inputNo);
    QuarantineEntry restored;
    ASSERT_EQ(CQuarantine::Done, quarantine.Restore(entries[0].number, restored));
    // Restoring brings the library back byte for byte.
    EXPECT_EQ(original, FileText(dll));
}

}  // namespace
