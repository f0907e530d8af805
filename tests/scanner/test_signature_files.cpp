// The engine's data: base folders, numbered signature files, the total and the states.
#include "scanner/MalwareScanner.h"

#include "tests/scanner/ScannerTestKit.h"

#include <string>

using namespace scannertest;

namespace {

using SignatureFiles = ScannerSandbox;

// Turns backslashes into forward slashes, so the API folder texts can be compared with the
// engine's.
std::string Slashed(std::string text)
{
    for (char& c : text)
        if (c == '\\')
            c = '/';
    return text;
}

// Each folder must equal the Windows API or environment value with forward slashes. Making an
// engine shows no message box.
TEST_F(SignatureFiles, FoldersAreResolvedWithForwardSlashes)
{
    CMalwareScanner engine;
    const ScannerFolders& f = engine.Folders();
    char buffer[MAX_PATH];
    GetWindowsDirectoryA(buffer, sizeof(buffer));
    EXPECT_EQ(Slashed(buffer), f.windows);
    GetSystemDirectoryA(buffer, sizeof(buffer));
    EXPECT_EQ(Slashed(buffer), f.system);
    EXPECT_EQ(Expand("%SystemDrive%"), f.systemDrive);
    EXPECT_EQ(Slashed(HomeFolder()), f.home);
    EXPECT_FALSE(f.desktop.empty());
    EXPECT_FALSE(f.startup.empty());
    for (const std::string* folder : {&f.desktop, &f.startup, &f.system, &f.windows, &f.home, &f.systemDrive})
        EXPECT_EQ(std::string::npos, folder->find('\\')) << *folder;
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(SignatureFiles, TheHomeFolderJoinsTheSystemDriveAndTheHomePath)
{
    std::string drive = Expand("%SystemDrive%");
    std::string homePath = Expand("%HOMEPATH%");
    // The variables are set before the engine is made and restored once its folders have been
    // copied out.
    SetEnvironmentVariableA("SystemDrive", "E:");
    SetEnvironmentVariableA("HOMEPATH", "\\Documents and Settings\\kim");
    ScannerFolders f;
    {
        CMalwareScanner engine;
        f = engine.Folders();
    }
    SetEnvironmentVariableA("SystemDrive", drive.c_str());
    SetEnvironmentVariableA("HOMEPATH", homePath.c_str());
    EXPECT_EQ("E:", f.systemDrive);
    // The home folder joins the two variables and turns backslashes into slashes, so "E:" and
    // "\Documents and Settings\..." give "E:/Documents and Settings/...".
    EXPECT_EQ("E:/Documents and Settings/kim", f.home);
}

// Files are opened from number 1 up to the first missing number, so file 3 is never read and all
// 20 signatures come from file 1.
TEST_F(SignatureFiles, NumberedFromOneWithoutGaps)
{
    InstallSignature("registry_rules", 1);
    InstallSignature("file_rules", 3);  // after the gap: never opened
    CMalwareScanner engine;
    EXPECT_EQ(1u, engine.SignatureFiles().size());
    EXPECT_EQ(20, engine.CountSignatures());
    EXPECT_EQ(20, engine.Total());
}

// Numbers stop at 99, so file 100 is ignored, and 99 empty files add up to zero.
TEST_F(SignatureFiles, AtMostNinetyNineFilesAndEmptyOnesAddNothing)
{
    for (int n = 1; n <= 99; ++n)
        InstallSignature("empty", n);
    InstallSignature("registry_rules", 100);
    CMalwareScanner engine;
    EXPECT_EQ(99u, engine.SignatureFiles().size());
    EXPECT_EQ(0, engine.CountSignatures());
}

TEST_F(SignatureFiles, NoFilesGiveANullTotal)
{
    CMalwareScanner engine;
    EXPECT_TRUE(engine.SignatureFiles().empty());
    EXPECT_EQ(0, engine.CountSignatures());
    EXPECT_TRUE(Boxes().empty());
}

// File 2 is opened and listed but cannot be read. Counting stops there, file 3 adds nothing, and
// one information box is shown.
TEST_F(SignatureFiles, AnUnreadableFileStopsTheCountWithAMessage)
{
    InstallSignature("registry_rules", 1);
    WriteWholeFile(dir.File("db\\vellmar02.xdb"), "not a container at all");
    InstallSignature("workers", 3);
    CMalwareScanner engine;
    ASSERT_EQ(3u, engine.SignatureFiles().size());
    EXPECT_EQ(20, engine.CountSignatures()) << "the sum so far";
    std::vector<RecordedBox> shown = Boxes();
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("오류가 발생 하였습니다. 재 시도해 주세요.", shown[0].text);
    EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), shown[0].type & MB_ICONMASK);
}

// Current() points at the living engine and goes back to null when it is destroyed. BeginScan and
// BeginCure succeed only from Idle, and SetIdle returns the engine there.
TEST_F(SignatureFiles, StatesAndRegistration)
{
    EXPECT_EQ(nullptr, CMalwareScanner::Current());
    {
        CMalwareScanner engine;
        EXPECT_EQ(&engine, CMalwareScanner::Current());
        EXPECT_EQ(CMalwareScanner::Idle, engine.GetState());
        EXPECT_TRUE(engine.BeginScan());
        EXPECT_EQ(CMalwareScanner::Scanning, engine.GetState());
        EXPECT_FALSE(engine.BeginCure());
        EXPECT_FALSE(engine.BeginScan());
        engine.SetIdle();
        EXPECT_TRUE(engine.BeginCure());
        EXPECT_EQ(CMalwareScanner::Curing, engine.GetState());
        EXPECT_FALSE(engine.BeginScan());
        engine.SetIdle();
        EXPECT_EQ(CMalwareScanner::Idle, engine.GetState());
    }
    EXPECT_EQ(nullptr, CMalwareScanner::Current());
}

// Each opened file has its own working copy on disk, deleted when the engine is destroyed.
TEST_F(SignatureFiles, WorkingCopiesGoWithTheEngine)
{
    InstallSignature("registry_rules", 1);
    InstallSignature("workers", 2);
    std::vector<std::string> copies;
    {
        CMalwareScanner engine;
        for (const auto& file : engine.SignatureFiles())
            copies.push_back(file->TempPath());
        ASSERT_EQ(2u, copies.size());
        EXPECT_NE(copies[0], copies[1]);
        for (const std::string& copy : copies)
            EXPECT_TRUE(FileExists(copy)) << copy;
    }
    for (const std::string& copy : copies)
        EXPECT_FALSE(FileExists(copy)) << copy;
}

}  // namespace
