#include "registry/DeleteKeyTree.h"
#include "platform/Clock.h"
#include "optimizer/ExportKey.h"
#include "optimizer/Optimizer.h"
#include "optimizer/RestoreCheck.h"
#include "optimizer/RunAndWait.h"

#include "tests/optimizer/OptimizerSandbox.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

std::string FullTestKey()
{
    return "HKEY_CURRENT_USER\\" + TestKeyPath();
}

HKEY Create(const std::string& path)
{
    HKEY key = nullptr;
    EXPECT_EQ(ERROR_SUCCESS,
              RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr))
        << path;
    return key;
}

void Set(HKEY key, const char* name, DWORD type, const std::string& data)
{
    EXPECT_EQ(ERROR_SUCCESS, RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(data.data()),
                                            static_cast<DWORD>(data.size())))
        << name;
}

std::string Sequence(size_t n)
{
    std::string bytes;
    for (size_t i = 0; i < n; ++i)
        bytes += static_cast<char>(i * 7);
    return bytes;
}

// A key tree with every value type and the format's edge cases.
void MakeTree()
{
    HKEY top = Create(TestKeyPath());
    Set(top, "", REG_SZ, std::string("default\0", 8));
    Set(top, "Path", REG_SZ, std::string("C:\\Program Files\\App\\app.exe\0", 29));
    Set(top, "Quote \"q\" \\ name", REG_SZ, std::string("say \"hi\"\0", 9));
    Set(top, "One", REG_DWORD, std::string("\x01\0\0\0", 4));
    Set(top, "ShortWord", REG_DWORD, std::string("\x07\x08", 2));
    Set(top, "LongWord", REG_DWORD, std::string("\x01\0\0\0\x09\0\0\x80", 8));
    Set(top, "Blob43", REG_BINARY, Sequence(43));
    Set(top, "EmptyBlob", REG_BINARY, "");
    Set(top, "Expand", REG_EXPAND_SZ, std::string("%SystemRoot%\\x\0", 15));
    Set(top, "Multi", REG_MULTI_SZ, std::string("a\0bc\0\0", 6));
    Set(top, "Inject", REG_SZ, std::string("x\r\n[HKEY_LOCAL_MACHINE\\Evil]\0", 29));
    Set(top, "Nothing", REG_NONE, "\x05\x06");
    Set(top, "Quad", REG_QWORD, std::string("\x02\0\0\0\0\0\0\0", 8));
    RegCloseKey(top);
    RegCloseKey(Create(TestKeyPath() + "\\Empty"));
    HKEY deep = Create(TestKeyPath() + "\\Outer\\Inner");
    Set(deep, "Text", REG_SZ, std::string("inner\0", 6));
    RegCloseKey(deep);
}

class ExportKeyTest : public OptimizerSandbox
{
};

}  // namespace

TEST_F(ExportKeyTest, EveryValueTypeInTheTextFormat)
{
    MakeTree();
    std::string out = Path("out.reg");
    ExportKey("HKEY_CURRENT_USER", TestKeyPath().c_str(), out.c_str());
    std::string k = FullTestKey();
    // Values in the order the registry enumerates them (by name here).
    std::string expected =
        "REGEDIT4\r\n"
        "\r\n[" +
        k +
        "]\r\n"
        "@ = \"default\"\r\n"
        "\"Blob43\" = hex:00,07,0e,15,1c,23,2a,31,38,3f,46,4d,54,5b,62,69,70,77,7e,85,8c,93,\\\r\n"
        "9a,a1,a8,af,b6,bd,c4,cb,d2,d9,e0,e7,ee,f5,fc,03,0a,11,18,1f,26,\r\n"
        "\"EmptyBlob\" = hex:\r\n"
        "\"Expand\" = hex(2):25,53,79,73,74,65,6d,52,6f,6f,74,25,5c,78,00,\r\n"
        "\"Inject\" = hex(1):78,0d,0a,5b,48,4b,45,59,5f,4c,4f,43,41,4c,5f,4d,41,43,48,49,4e,45,\\\r\n"
        "5c,45,76,69,6c,5d,00,\r\n"
        "\"LongWord\" = hex(4):01,00,00,00,09,00,00,80,\r\n"
        "\"Multi\" = hex(7):61,00,62,63,00,00,\r\n"
        "\"Nothing\" = hex(0):05,06,\r\n"
        "\"One\" = dword:00000001\r\n"
        "\"Path\" = \"C:\\\\Program Files\\\\App\\\\app.exe\"\r\n"
        "\"Quad\" = hex(b):02,00,00,00,00,00,00,00,\r\n"
        "\"Quote \\\"q\\\" \\\\ name\" = \"say \\\"hi\\\"\"\r\n"
        "\"ShortWord\" = hex(4):07,08,\r\n"
        "\r\n[" +
        k +
        "\\Empty]\r\n"
        "\r\n[" +
        k +
        "\\Outer]\r\n"
        "\r\n[" +
        k +
        "\\Outer\\Inner]\r\n"
        "\"Text\" = \"inner\"\r\n";
    EXPECT_EQ(expected, ReadWholeFile(out));

    // A second key appends without a second header.
    ExportKey("HKEY_CURRENT_USER", (TestKeyPath() + "\\Outer\\Inner").c_str(), out.c_str());
    EXPECT_EQ(expected + "\r\n[" + k + "\\Outer\\Inner]\r\n\"Text\" = \"inner\"\r\n", ReadWholeFile(out));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ExportKeyTest, ImportsBackWithRegeditIntoTheSameTree)
{
    MakeTree();
    std::string first = Path("first.reg");
    ExportKey("HKEY_CURRENT_USER", TestKeyPath().c_str(), first.c_str());
    ASSERT_EQ(ERROR_SUCCESS, DeleteKeyTree(HKEY_CURRENT_USER, TestKeyPath().c_str()));
    HKEY gone = nullptr;
    ASSERT_NE(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, TestKeyPath().c_str(), 0, KEY_READ, &gone));

    ASSERT_EQ(0, RunAndWait(RegeditCommand().c_str(), ("/s \"" + first + "\"").c_str()));
    std::string second = Path("second.reg");
    ExportKey("HKEY_CURRENT_USER", TestKeyPath().c_str(), second.c_str());
    EXPECT_EQ(ReadWholeFile(first), ReadWholeFile(second));
    // The text that tried to add a section came back as data, not as a key.
    EXPECT_NE(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Evil", 0, KEY_READ, &gone));
    // A REG_DWORD of another size than four comes back with its own bytes and type.
    HKEY top = Create(TestKeyPath());
    for (const std::string& word : {std::string("\x07\x08", 2), std::string("\x01\0\0\0\x09\0\0\x80", 8)})
    {
        const char* name = word.size() == 2 ? "ShortWord" : "LongWord";
        BYTE data[16] = {};
        DWORD size = sizeof(data), type = 0;
        ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExA(top, name, nullptr, &type, data, &size)) << name;
        EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type) << name;
        EXPECT_EQ(word, std::string(reinterpret_cast<char*>(data), size)) << name;
    }
    RegCloseKey(top);
}

// A name with a line break would write lines of its own, which the restore imports:
// here a value name and a key name that each try to add a Run entry of their own.
std::string InjectedKey()
{
    return TestKeyPath() + "\\Injected";
}

void MakeNamesWithLineBreaks()
{
    const std::string section = std::string("[HKEY_CURRENT_USER\\") + InjectedKey() + "]";
    HKEY top = Create(TestKeyPath());
    Set(top, "Kept", REG_SZ, std::string("k\0", 2));
    Set(top, ("x\"\r\n" + section + "\r\n\"Evil\" = \"value").c_str(), REG_SZ, std::string("v\0", 2));
    Set(top, "cr\ronly", REG_DWORD, std::string("\x01\0\0\0", 4));
    RegCloseKey(top);
    HKEY bad = Create(TestKeyPath() + "\\Line]\r\n" + section + "\r\n\"Evil\" = \"key");
    Set(bad, "Below", REG_SZ, std::string("b\0", 2));
    RegCloseKey(bad);
    RegCloseKey(Create(TestKeyPath() + "\\Line]\r\n" + section + "\r\n\"Evil\" = \"key\\Sub"));
    HKEY good = Create(TestKeyPath() + "\\Good");
    Set(good, "g", REG_SZ, std::string("g\0", 2));
    RegCloseKey(good);
}

TEST_F(ExportKeyTest, NamesWithLineBreaksAreLeftOutAndCounted)
{
    MakeNamesWithLineBreaks();
    std::string out = Path("names.reg");
    // Two values and one key (with everything below it).
    EXPECT_EQ(3, ExportKey("HKEY_CURRENT_USER", TestKeyPath().c_str(), out.c_str()));
    std::string k = FullTestKey();
    EXPECT_EQ("REGEDIT4\r\n"
              "\r\n[" +
                  k +
                  "]\r\n"
                  "\"Kept\" = \"k\"\r\n"
                  "\r\n[" +
                  k +
                  "\\Good]\r\n"
                  "\"g\" = \"g\"\r\n",
              ReadWholeFile(out));

    // What the restore would do: the import adds no key and no value of the names' making.
    ASSERT_EQ(ERROR_SUCCESS, DeleteKeyTree(HKEY_CURRENT_USER, TestKeyPath().c_str()));
    ASSERT_EQ(0, RunAndWait(RegeditCommand().c_str(), ("/s \"" + out + "\"").c_str()));
    HKEY key = nullptr;
    EXPECT_NE(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, InjectedKey().c_str(), 0, KEY_READ, &key));
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, TestKeyPath().c_str(), 0, KEY_READ, &key));
    DWORD subKeys = 0, values = 0;
    ASSERT_EQ(ERROR_SUCCESS, RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values,
                                              nullptr, nullptr, nullptr, nullptr));
    RegCloseKey(key);
    EXPECT_EQ(1u, subKeys) << "only Good";
    EXPECT_EQ(1u, values) << "only Kept";
    EXPECT_TRUE(boxes.empty());

    // A starting key whose own name holds a line break writes no section at all.
    std::string start = Path("start.reg");
    MakeNamesWithLineBreaks();
    EXPECT_EQ(
        1,
        ExportKey("HKEY_CURRENT_USER",
                  (TestKeyPath() + "\\Line]\r\n[HKEY_CURRENT_USER\\" + InjectedKey() + "]\r\n\"Evil\" = \"key").c_str(),
                  start.c_str()));
    EXPECT_EQ("REGEDIT4\r\n", ReadWholeFile(start));
}

// The run's backup says in the log box what it had to leave out.
TEST_F(ExportKeyTest, BackupLogsWhatItLeftOut)
{
    // The two backups below get stamps a second apart: a backup never replaces a pair of
    // its own stamp, and both may otherwise fall into the same second.
    int second = 10;
    SetTestClock(
        [&second]() {
            struct tm t = {};
            t.tm_year = 126;
            t.tm_mday = 3;
            t.tm_sec = second;
            return t;
        },
        nullptr);
    struct RealClockAgain
    {
        ~RealClockAgain() { SetTestClock(nullptr, nullptr); }
    } realClockAgain;
    MakeNamesWithLineBreaks();
    SkipFullHiveExport();
    MakeOptimizerDb({std::string("INSERT INTO OptimizeRegistryInfo VALUES(1, 'HKEY_CURRENT_USER\\") + TestKeyPath() +
                     "', 'A', 'REG_SZ', '1');"});
    COptimizer optimizer;
    ASSERT_TRUE(optimizer.OpenOptimizerDb());
    RecordingProgress progress;
    OptimizeRunParams params;
    params.progress = &progress;
    ASSERT_EQ(0, optimizer.BackupSystem(params, 1, 0, 20));
    optimizer.CloseOptimizerDb();
    const std::string leftOut =
        " - 이름에 줄바꿈이 있어 백업할 수 없는 레지스트리 키와 값 3개는 백업에서 빠졌습니다.\r\n";
    const std::string done = "[시스템 백업] 레지스트리 백업을 완료하였습니다.\r\n";
    EXPECT_EQ(0u, progress.log.find(leftOut + done)) << progress.log;
    EXPECT_TRUE(boxes.empty());

    // Without such names the log has no such line.
    ++second;
    DeleteTestKey();
    HKEY top = Create(TestKeyPath());
    Set(top, "Kept", REG_SZ, std::string("k\0", 2));
    RegCloseKey(top);
    COptimizer again;
    ASSERT_TRUE(again.OpenOptimizerDb());
    RecordingProgress clean;
    params.progress = &clean;
    ASSERT_EQ(0, again.BackupSystem(params, 1, 0, 20));
    again.CloseOptimizerDb();
    EXPECT_EQ(0u, clean.log.find(done)) << clean.log;
}

TEST_F(ExportKeyTest, KeysThatDoNotOpenAndUnknownRoots)
{
    std::string out = Path("missing.reg");
    ExportKey("HKEY_CURRENT_USER", (TestKeyPath() + "\\NoSuchKey").c_str(), out.c_str());
    EXPECT_EQ("REGEDIT4\r\n", ReadWholeFile(out));

    std::string none = Path("unknown.reg");
    ExportKey("hkey_current_user", TestKeyPath().c_str(), none.c_str());
    ExportKey("HKCU", TestKeyPath().c_str(), none.c_str());
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(none.c_str())) << "an unknown root writes nothing";
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ExportKeyTest, UnwritableFileIsReported)
{
    MakeTree();
    EXPECT_EQ(ExportFailed,
              ExportKey("HKEY_CURRENT_USER", TestKeyPath().c_str(), Path("no-such-folder\\out.reg").c_str()));
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("레지스트리 백업 파일을 생성하는데 실패하였습니다.", boxes[0].text);
    EXPECT_EQ("레지스트리 백업", boxes[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), boxes[0].type & MB_ICONMASK);
}

TEST_F(ExportKeyTest, WalksAHundredLevelsBelowTheStart)
{
    // A short fixed name: the test's own name would make the deepest path too long
    // for the registry.
    ScratchKey start(HKEY_CURRENT_USER, "Software\\KWZTest\\Deep");
    std::string path = start.Path();
    for (int level = 1; level <= 102; ++level)
    {
        path += "\\k";
        RegCloseKey(Create(path));
    }
    std::string out = Path("deep.reg");
    ExportKey("HKEY_CURRENT_USER", start.Path().c_str(), out.c_str());
    std::string text = ReadWholeFile(out);
    size_t sections = 0;
    for (size_t at = 0; (at = text.find("\r\n[", at)) != std::string::npos; ++at)
        ++sections;
    EXPECT_EQ(101u, sections) << "the start and the hundred levels below it";
}

TEST_F(ExportKeyTest, LongKoreanValueNamesAndKeysThatAnswerErrors)
{
    HKEY top = Create(TestKeyPath());
    // Ten Hangul syllables: the registry reports 12 characters, the name needs 21 bytes.
    const std::string name = "가나다라마바사아자차";
    Set(top, name.c_str(), REG_SZ, std::string("v\0", 2));
    RegCloseKey(top);
    std::string out = Path("korean.reg");
    ExportKey("HKEY_CURRENT_USER", TestKeyPath().c_str(), out.c_str());
    EXPECT_NE(std::string::npos, ReadWholeFile(out).find("\"" + name + "\" = \"v\"\r\n"));

    // Perflib\009 answers every enumeration with an error: the export must end.
    std::string perf = Path("perflib.reg");
    ExportKey("HKEY_LOCAL_MACHINE", "Software\\Microsoft\\Windows NT\\CurrentVersion\\Perflib", perf.c_str());
    EXPECT_NE(std::string::npos, ReadWholeFile(perf).find(
                                     "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Perflib]"));
}

// The restore's comparison reads our export back against the tree it came from: every
// type and edge case of the format compares equal; a change shows as its record; a key
// no export can read (Perflib\009) is no difference.
TEST_F(ExportKeyTest, ComparisonOfAnExportWithItsOwnTree)
{
    MakeTree();
    std::string out = Path("tree.reg");
    ExportKey("HKEY_CURRENT_USER", TestKeyPath().c_str(), out.c_str());
    std::vector<RestoreDifference> found;
    std::string error;
    ASSERT_TRUE(CompareWithBackup(ReadWholeFile(out), "", {FullTestKey()}, false, found, error)) << error;
    EXPECT_TRUE(found.empty()) << DifferenceLine(found.front());

    HKEY top = Create(TestKeyPath());
    Set(top, "One", REG_DWORD, std::string("\x02\0\0\0", 4));
    Set(top, "Extra", REG_BINARY, "\x01");
    RegCloseKey(top);
    RegCloseKey(Create(TestKeyPath() + "\\Outer\\Added"));
    ASSERT_EQ(ERROR_SUCCESS, RegDeleteKeyA(HKEY_CURRENT_USER, (TestKeyPath() + "\\Empty").c_str()));
    ASSERT_TRUE(CompareWithBackup(ReadWholeFile(out), "", {FullTestKey()}, false, found, error)) << error;
    std::vector<std::string> lines;
    for (const RestoreDifference& d : found)
        lines.push_back(DifferenceLine(d));
    EXPECT_EQ(std::vector<std::string>({
                  FullTestKey() + "\tOne\tdword:00000001\tdword:00000002",
                  FullTestKey() + "\tExtra\t(없음)\thex:01",
                  FullTestKey() + "\\Empty\t\t(키)\t(없음)",
                  FullTestKey() + "\\Outer\\Added\t\t(없음)\t(키)",
              }),
              lines);

    // Not below a listed key: only what the backup holds is compared.
    found.clear();
    ASSERT_TRUE(CompareWithBackup(ReadWholeFile(out), "", {}, false, found, error)) << error;
    EXPECT_EQ(2u, found.size());

    std::string perf = Path("perflib.reg");
    const std::string perflib = "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Perflib";
    ExportKey("HKEY_LOCAL_MACHINE", "Software\\Microsoft\\Windows NT\\CurrentVersion\\Perflib", perf.c_str());
    found.clear();
    ASSERT_TRUE(CompareWithBackup(ReadWholeFile(perf), "", {perflib}, false, found, error)) << error;
    EXPECT_TRUE(found.empty()) << DifferenceLine(found.front());

    // A backup that does not read is refused, not taken for an empty one.
    EXPECT_FALSE(CompareWithBackup("REGEDIT4\r\n\"A\" = \"x\"\r\n", "", {}, false, found, error));
    EXPECT_EQ("line 2: a value line before the first section", error);
}
