// Registry patterns on the real registry: the key, value and class rules, scan and
// cure, and the class server removal with its codes.
#include "scanner/MalwareScanner.h"
#include "scanner/PathText.h"

#include "tests/scanner/ScannerTestKit.h"

#include <string>

using namespace scannertest;

namespace {

// Class key paths below the sandbox key. They differ only in the last digit. UpperClass alone is
// spelled with upper-case CLSID, and SetUp gives it no InprocServer32 key.
const char GoodClass[] = "clsid\\{11111111-0000-0000-0000-000000000001}";
const char FailingClass[] = "clsid\\{11111111-0000-0000-0000-000000000002}";
const char UpperClass[] = "CLSID\\{11111111-0000-0000-0000-000000000003}";
const char NoExportClass[] = "clsid\\{11111111-0000-0000-0000-000000000004}";

// Each test gets a fresh engine over signature file 1, built from registry_rules, plus the keys
// and values that the rows of that file look for.
class RegistryPatterns : public ScannerSandbox
{
protected:
    void SetUp() override
    {
        ScannerSandbox::SetUp();
        InstallSignature("registry_rules", 1);
        // The engine is made before the values are written, because the prefixed values below are
        // built from its resolved folders.
        engine = std::make_unique<CMalwareScanner>();
        // Db() reads element 0 of this list, so every helper below relies on exactly one file
        // having been opened.
        ASSERT_EQ(1u, engine->SignatureFiles().size());

        SetText("KeyRule\\Child", "v", "1");
        SetText("Values", "AnyData", "x");
        SetText("Values", "Expand", "%SystemRoot%", REG_EXPAND_SZ);
        SetNumber("Values", "Number", 256);
        // The zero in the middle ends the text the scanner compares, so item 6 matches on "abc"
        // alone.
        const char binary[] = {'a', 'b', 'c', 0, 'd', 'e', 'f'};
        SetValue("Values", "Binary", REG_BINARY, binary, sizeof(binary));
        // sizeof also counts the literal's own final zero, so the 14 stored bytes end in the two
        // zeros a REG_MULTI_SZ list needs.
        const char list[] = "first\0second\0";
        SetValue("Values", "List", REG_MULTI_SZ, list, sizeof(list));
        const ScannerFolders& f = engine->Folders();
        // The same folder is stored twice for items 8 and 9: once with the forward slashes the
        // engine's folders use, and once with backslashes.
        SetText("Values", "PrefixedSlash", f.windows + "/x.exe");
        SetText("Values", "PrefixedBackslash", WithBackslashes(f.windows) + "\\x.exe");
        // Here the folder prefix sits in the value name, not in the data (item 10).
        SetText("Values", f.home + "/evil.exe", "1");
        // An empty name writes the key's default value, which is the target of item 19.
        SetText("Values", "", "default data");
        SetText("Shared", "One", "1");
        SetText(UpperClass, "v", "1");  // no InprocServer32 below it
    }
    void TearDown() override
    {
        engine.reset();
        ScannerSandbox::TearDown();
    }

    // Takes the text by value and returns the edited copy, so "C:/WINDOWS" becomes "C:\WINDOWS".
    static std::string WithBackslashes(std::string text)
    {
        for (char& c : text)
            if (c == '/')
                c = '\\';
        return text;
    }

    // A copy of a fixture server registered as the class's library.
    std::string RegisterServer(const char* classPath, const char* fixture, const std::string& name)
    {
        // The copy's path is written as the default value of the class's InprocServer32 key and
        // returned, so tests can check whether it was deleted. EXPECT is used because gtest's
        // ASSERT macros need a function returning void.
        std::string dll = HomeTestFolder() + "\\" + name;  // outside the installation
        EXPECT_TRUE(CopyFileA(fixture, dll.c_str(), FALSE)) << fixture;
        SetText(std::string(classPath) + "\\InprocServer32", "", dll);
        return dll;
    }

    // Both run row n of the one signature file. False only tests the row; true removes what
    // matches, and the result is the removed count or -1, as the class-server tests show.
    int Scan(int n) { return engine->MatchRegistryPatterns(Db(), n, false); }
    int Cure(int n) { return engine->MatchRegistryPatterns(Db(), n, true); }
    CDbConnection& Db() { return engine->SignatureFiles()[0]->Connection(); }

    // Gives the Unregistered text under the sandbox's ComFixture key, or empty when that key is
    // missing. Tests take a non-empty result as proof that a fixture server's unregister export
    // ran.
    std::string Unregistered()
    {
        HKEY key = nullptr;
        std::string text;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, Sub("ComFixture").c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return text;
        char data[MAX_PATH] = {};
        // One byte is held back, so the buffer stays zero-terminated even when the stored text has
        // no terminator and fills the rest.
        DWORD size = sizeof(data) - 1;
        if (RegQueryValueExA(key, "Unregistered", nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size) ==
            ERROR_SUCCESS)
            text = data;
        RegCloseKey(key);
        return text;
    }

    std::unique_ptr<CMalwareScanner> engine;
};

TEST_F(RegistryPatterns, ScanRules)
{
    // The servers are registered first, so the lower-case clsid rows find their InprocServer32
    // keys.
    RegisterServer(GoodClass, KWZ_COM_GOOD, "good.dll");
    RegisterServer(FailingClass, KWZ_COM_FAILING, "failing.dll");
    RegisterServer(NoExportClass, KWZ_COM_NOEXPORT, "noexport.dll");
    struct Case
    {
        int n;
        int expected;
        const char* why;
    } cases[] = {
        {1, 1, "key rule: the key exists"},
        {2, 0, "root names are compared exactly; NULL root is skipped"},
        {3, 1, "any data"},
        {4, 0, "REG_EXPAND_SZ is never cached"},
        {5, 1, "REG_DWORD 256 reads as 256"},
        {17, 0, "and not as 255"},
        {6, 1, "binary data up to its first zero"},
        {7, 1, "a text list by its first text"},
        {8, 1, "folder prefix with forward slashes"},
        {9, 0, "backslashes never match the prefixed value"},
        {10, 1, "folder prefix on the value name"},
        {11, 1, "lower-case clsid: the InprocServer32 key exists"},
        {13, 1, "upper-case CLSID: plain key rule on the path itself"},
        {14, 1, "value One"},
        {15, 0, "value Two is missing"},
        {18, 1, "value names are case-blind"},
        {19, 1, "NULL name: the default value"},
        {20, 0, "missing key"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Scan(c.n)) << "item " << c.n << ": " << c.why;
    // Nothing was changed by scanning.
    EXPECT_TRUE(KeyExists("KeyRule\\Child"));
    EXPECT_TRUE(ValueExists("Values", "AnyData"));
    // Scanning the registered class rows must not have called any unregister export.
    EXPECT_TRUE(Unregistered().empty());
}

TEST_F(RegistryPatterns, LowerCaseClsidNeedsTheServerKey)
{
    // The class key now exists but has no InprocServer32 key, so the class rule finds nothing.
    SetText(GoodClass, "v", "1");  // the class key without InprocServer32
    EXPECT_EQ(0, Scan(11));
}

TEST_F(RegistryPatterns, RowsOnOneKeyShareOneCachedRead)
{
    EXPECT_EQ(1, Scan(14));
    // Item 15 looks for Two, but item 14 already read and cached the Shared key before this write.
    SetText("Shared", "Two", "2");  // written after the key was read
    EXPECT_EQ(0, Scan(15)) << "the second row uses the values read for the first";
    CMalwareScanner::KeyCache* cache = engine->CacheFor(HKEY_CURRENT_USER);
    ASSERT_NE(nullptr, cache);
    EXPECT_EQ(1u, cache->count(Sub("Shared")));
    EXPECT_EQ(0, Scan(20));
    ASSERT_EQ(1u, cache->count(Sub("NoSuchKey")));
    EXPECT_EQ(nullptr, cache->at(Sub("NoSuchKey")).get()) << "an absent key is remembered as absent";
    // Clearing drops every entry, so the next scan reads Shared again and sees Two.
    engine->ClearKeyCaches();
    EXPECT_EQ(1, Scan(15));
}

TEST_F(RegistryPatterns, CureCountsRemovedKeysAndValues)
{
    // The whole KeyRule key goes, not only its Child key.
    EXPECT_EQ(1, Cure(1));
    EXPECT_FALSE(KeyExists("KeyRule"));
    EXPECT_EQ(0, Cure(1)) << "a key that is already gone is not counted again";

    EXPECT_EQ(1, Cure(3)) << "a value really deleted counts";
    EXPECT_FALSE(ValueExists("Values", "AnyData"));
    EXPECT_TRUE(KeyExists("Values"));
    EXPECT_EQ(0, Scan(3)) << "the cached entry no longer exists";
    EXPECT_EQ(0, Cure(3)) << "nor is it counted again";

    EXPECT_EQ(1, Cure(19));
    EXPECT_FALSE(ValueExists("Values", ""));
    EXPECT_EQ(0, Cure(9));
    EXPECT_TRUE(ValueExists("Values", "PrefixedBackslash")) << "a row that does not match removes nothing";
    EXPECT_EQ(0, Cure(15)) << "an absent value counts nothing";
}

TEST_F(RegistryPatterns, AValueGoneSinceTheScanCountsNothing)
{
    EXPECT_EQ(1, Scan(14));
    // The value is deleted outside the engine, so the cache still lists One while the registry no
    // longer has it.
    HKEY key = CreateKey("Shared");
    ASSERT_EQ(ERROR_SUCCESS, RegDeleteValueA(key, "One"));
    RegCloseKey(key);
    EXPECT_EQ(0, Cure(14)) << "the cached entry exists, but its deletion did not happen";
}

TEST_F(RegistryPatterns, ClassRuleUnregistersAndRemovesTheClassKey)
{
    std::string dll = RegisterServer(GoodClass, KWZ_COM_GOOD, "good.dll");
    SetText(GoodClass, "", "Fixture class");
    // Curing item 11 runs the server's unregister export, deletes its file and removes the class
    // key, counting 1.
    EXPECT_EQ(1, Cure(11));
    EXPECT_EQ(UpperCased(dll), UpperCased(Unregistered()));
    EXPECT_FALSE(FileExists(dll)) << "the server library is deleted";
    EXPECT_FALSE(KeyExists(GoodClass)) << "the whole class key goes";
    EXPECT_TRUE(KeyExists("clsid"));
}

TEST_F(RegistryPatterns, FailedUnregistrationIsStickyWhileRemovalGoesOn)
{
    std::string dll = RegisterServer(FailingClass, KWZ_COM_FAILING, "failing.dll");
    SetText("AfterFailure", "v", "1");
    // A failed unregistration makes the item return -1, yet removal of the class key and of later
    // rows carries on.
    EXPECT_EQ(-1, Cure(12));
    EXPECT_FALSE(Unregistered().empty()) << "the export was called";
    EXPECT_TRUE(FileExists(dll)) << "a failed unregistration deletes nothing";
    EXPECT_FALSE(KeyExists(FailingClass));
    EXPECT_FALSE(KeyExists("AfterFailure")) << "later rows are still removed";

    std::string other = RegisterServer(NoExportClass, KWZ_COM_NOEXPORT, "noexport.dll");
    // Item 16 uses the class whose library has no unregister export; that also gives -1 and keeps
    // the file.
    EXPECT_EQ(-1, Cure(16));
    EXPECT_FALSE(KeyExists(NoExportClass));
    EXPECT_TRUE(FileExists(other));
}

// The table shows 0 after unregistering and deleting, -3 when the export fails, -2 when there is
// none, and -1 for a refused or missing path. Only code 0 deletes the file.
TEST_F(RegistryPatterns, UnregisterAndDeleteDllCodes)
{
    struct Case
    {
        const char* fixture;
        const char* name;
        int code;
        bool deleted;
        bool called;
    } cases[] = {
        {KWZ_COM_GOOD, "good.dll", 0, true, true},
        {KWZ_COM_FAILING, "failing.dll", -3, false, true},
        {KWZ_COM_NOEXPORT, "noexport.dll", -2, false, false},
        // A protected system file name is neither loaded nor deleted.
        {KWZ_COM_GOOD, "svchost.exe", -1, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The fixture key is cleared each round, so Unregistered() reflects this case alone.
        SHDeleteKeyA(HKEY_CURRENT_USER, Sub("ComFixture").c_str());
        std::string dll = HomeTestFolder() + "\\" + c.name;  // outside the installation
        ASSERT_TRUE(CopyFileA(c.fixture, dll.c_str(), FALSE));
        EXPECT_EQ(c.code, engine->UnregisterAndDeleteDll(dll));
        EXPECT_EQ(c.deleted, !FileExists(dll));
        EXPECT_EQ(c.called, !Unregistered().empty());
        // Failed cases leave the copy behind; it is removed so the next round starts clean.
        DeleteFileA(dll.c_str());
    }
    EXPECT_EQ(-1, engine->UnregisterAndDeleteDll(dir.File("missing.dll")));
    EXPECT_EQ(-1, engine->UnregisterAndDeleteDll(""));
    // A bare name is looked for in the Windows and System folders only.
    EXPECT_EQ(-1, engine->UnregisterAndDeleteDll("kwz_no_such_library.dll"));
    EXPECT_EQ(-1, engine->UnregisterAndDeleteDll("sub\\relative.dll"));
}

TEST_F(RegistryPatterns, ALibraryInUseIsFreedByEndingItsLoader)
{
    std::string dll = HomeTestFolder() + "\\inuse.dll";
    ASSERT_TRUE(CopyFileA(KWZ_COM_GOOD, dll.c_str(), FALSE));
    // The helper loads the copy and signals through the ready file, so the library is held open
    // before the call.
    HelperProcess loader(KWZ_SCAN_HELPER, "load", dll, dir.File("ready"));
    ASSERT_TRUE(loader.Ready());
    EXPECT_EQ(0, engine->UnregisterAndDeleteDll(dll));
    EXPECT_FALSE(FileExists(dll));
}

}  // namespace
