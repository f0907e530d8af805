#include "platform/ProgramDir.h"
#include "update/ApplySettingsToRegistry.h"
#include "update/SettingsStore.h"

#include "tests/kit/RegText.h"
#include "tests/kit/ScratchKey.h"
#include "tests/update/UpdateSandbox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Settings = UpdateSandbox;

AppSettings Record(const char* digits, const std::string& startPage)
{
    AppSettings settings;
    EXPECT_TRUE(ParseInitDigits(digits, settings));
    settings.SetStartPage(startPage);
    return settings;
}

}  // namespace

TEST_F(Settings, FirstStartCreatesTheCureHistoryOnce)
{
    MakeConf({"CREATE TABLE config (conf_no integer, conf_value text);", "INSERT INTO config VALUES(1, '1');",
              "INSERT INTO config VALUES(2, '0');", "INSERT INTO config VALUES(15, 'http://a.test/');"});
    AppSettings settings;
    EXPECT_TRUE(LoadSettings(settings));
    EXPECT_EQ("10000000", InitDigits(settings));
    EXPECT_EQ("http://a.test/", settings.startPage);
    EXPECT_EQ(std::vector<std::string>({"8431|-1|2005-10-04 13:50:00"}), Query("SELECT * FROM healed_history;"));
    EXPECT_EQ(std::vector<std::string>({"1"}), Query("SELECT conf_value FROM config WHERE conf_no = 100;"));
    EXPECT_FALSE(FileExists(dir.File("temp\\conf.gdb")));
    EXPECT_FALSE(FileExists(dir.File("db\\conf.new")));

    std::vector<unsigned char> sealed = WholeFileBytes(ConfPath());
    EXPECT_TRUE(LoadSettings(settings));
    EXPECT_EQ(sealed, WholeFileBytes(ConfPath())) << "a second start changes nothing";
    EXPECT_EQ(1u, Query("SELECT * FROM healed_history;").size());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Settings, SavedRecordLoadsUnchanged)
{
    MakeShippedConf();
    const std::string pages[] = {"http://example.test/it's", "", "'; DROP TABLE config; --",
                                 "http://\xC7\xD1\xB1\xDB.test/?q='x'"};
    for (const std::string& page : pages)
    {
        AppSettings saved = Record("00111010", page);
        ASSERT_TRUE(SaveSettings(saved));
        AppSettings loaded;
        loaded.SetFlag(AppSettings::ConfirmBeforeCureFlag, 1);
        ASSERT_TRUE(LoadSettings(loaded));
        EXPECT_EQ("00111010", InitDigits(loaded));
        EXPECT_EQ(page, loaded.startPage);
    }
    EXPECT_EQ(std::vector<std::string>({"1|0", "2|0", "3|1", "4|1", "5|1", "6|0", "7|1", "8|0"}),
              Query("SELECT conf_no, conf_value FROM config WHERE conf_no <= 8 ORDER BY conf_no;"));
    EXPECT_EQ(10u, Query("SELECT * FROM config;").size());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Settings, MissingDatabaseShowsTheMessageAndSavesNothing)
{
    AppSettings settings = Record("11111111", "x");
    EXPECT_FALSE(LoadSettings(settings));
    EXPECT_EQ("00000000", InitDigits(settings)) << "the record keeps its zero values";
    EXPECT_EQ("", settings.startPage);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(MissingDatabaseText, boxes[0].text);

    EXPECT_FALSE(SaveSettings(Record("11111111", "x")));
    EXPECT_EQ(2u, boxes.size());
    EXPECT_FALSE(FileExists(ConfPath()));
}

TEST_F(Settings, DamagedOrForeignDatabaseIsNeverReplaced)
{
    struct Case
    {
        const char* label;
        bool damaged;
        std::vector<std::string> sql;
    } cases[] = {
        {"not a container", true, {}},
        {"no config table", false, {"CREATE TABLE other (a integer);", "INSERT INTO other VALUES(5);"}},
    };
    for (const Case& c : cases)
    {
        if (c.damaged)
            WriteWholeFile(ConfPath(), std::string(4096, '\x5A'));
        else
            MakeConf(c.sql);
        std::vector<unsigned char> before = WholeFileBytes(ConfPath());
        AppSettings settings;
        EXPECT_FALSE(LoadSettings(settings)) << c.label;
        EXPECT_FALSE(SaveSettings(Record("11111111", "x"))) << c.label;
        EXPECT_EQ(before, WholeFileBytes(ConfPath())) << c.label;
        EXPECT_FALSE(FileExists(dir.File("temp\\conf.gdb"))) << c.label;
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Settings, LeftOverWorkingCopyIsNotTakenForTheDatabase)
{
    MakeShippedConf();
    std::string stale = dir.File("temp\\conf.gdb");
    WriteWholeFile(stale, "left over by an earlier run");
    AppSettings settings;
    EXPECT_TRUE(LoadSettings(settings));
    EXPECT_EQ("about:blank", settings.startPage);
    EXPECT_FALSE(FileExists(stale));
}

// The registry mirror, with HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE of this process
// pointed at keys below the test key.
class SettingsRegistry : public UpdateSandbox
{
protected:
    void SetUp() override
    {
        UpdateSandbox::SetUp();
        // ProgramDir with a blank, so the Run value's quotes matter.
        std::string install = dir.File("Inst Dir");
        CreateDirectoryA(install.c_str(), nullptr);
        ASSERT_TRUE(SetProgramDir(install.c_str()));
        bootCommand = "\"" + install + "\\KWZMain.exe\" /boot";
        key.reset(new ScratchKey);
        key->Redirect(HKEY_LOCAL_MACHINE, "HKLM");
        key->Redirect(HKEY_CURRENT_USER, "HKCU");
    }
    void TearDown() override
    {
        key.reset();
        UpdateSandbox::TearDown();
    }

    std::string Text(HKEY root, const char* fullText)
    {
        std::string full = fullText;
        size_t slash = full.rfind('\\');
        std::string text;
        if (!ReadRegText(root, full.substr(0, slash), full.substr(slash + 1).c_str(), &text))
            return "<none>";
        return text;
    }
    std::string Run() { return Text(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run\\ZELKO"); }
    void Preset(const char* value)
    {
        WriteRegText(HKEY_CURRENT_USER, "Software\\ZELKO", "START", value);
        WriteRegText(HKEY_CURRENT_USER, "Software\\Microsoft\\Internet Explorer\\Main", "Start Page", value);
    }

    std::unique_ptr<ScratchKey> key;
    std::string bootCommand;
};

TEST_F(SettingsRegistry, SystemEntriesWriteEveryValue)
{
    ApplySettingsToRegistry(1, Record("00111010", "http://example.test/it's"));
    EXPECT_EQ("00111010", Text(HKEY_CURRENT_USER, InitValueText));
    EXPECT_EQ("http://example.test/it's", Text(HKEY_CURRENT_USER, StartValueText));
    EXPECT_EQ("http://example.test/it's", Text(HKEY_CURRENT_USER, BrowserStartPageText));
    EXPECT_EQ(bootCommand, Run());
    DWORD type = 0;
    ASSERT_TRUE(ReadRegText(HKEY_LOCAL_MACHINE, RunKeyPath, RunValueName, nullptr, &type));
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
}

TEST_F(SettingsRegistry, RunValueGoesOnlyWithTheSettingsPageApply)
{
    ApplySettingsToRegistry(1, Record("00001000", "http://a.test/"));
    ASSERT_EQ(bootCommand, Run());
    // The malware and optimization pages apply without system entries: the Run value stays.
    ApplySettingsToRegistry(0, Record("00000000", "http://b.test/"));
    EXPECT_EQ(bootCommand, Run());
    EXPECT_EQ("00000000", Text(HKEY_CURRENT_USER, InitValueText));
    EXPECT_EQ("http://b.test/", Text(HKEY_CURRENT_USER, StartValueText));
    EXPECT_EQ("http://a.test/", Text(HKEY_CURRENT_USER, BrowserStartPageText)) << "system entry";
    ApplySettingsToRegistry(1, Record("00000000", "http://b.test/"));
    EXPECT_EQ("<none>", Run());
    // A flag 5 of neither 0 nor 1 leaves it alone.
    WriteRegText(HKEY_LOCAL_MACHINE, RunKeyPath, RunValueName, "other");
    AppSettings odd = Record("00000000", "http://b.test/");
    odd.SetFlag(AppSettings::StartWithWindowsFlag, 2);
    ApplySettingsToRegistry(1, odd);
    EXPECT_EQ("other", Run());
}

TEST_F(SettingsRegistry, BlankStartPageWritesNoStartPage)
{
    for (const char* blank : {"about:blank", "ABOUT:Blank"})
    {
        Preset("old");
        ApplySettingsToRegistry(1, Record("00000000", blank));
        EXPECT_EQ("old", Text(HKEY_CURRENT_USER, StartValueText)) << blank;
        EXPECT_EQ("old", Text(HKEY_CURRENT_USER, BrowserStartPageText)) << blank;
        EXPECT_EQ("00000000", Text(HKEY_CURRENT_USER, InitValueText));
    }
    // An empty start page is a start page: both become empty.
    Preset("old");
    ApplySettingsToRegistry(1, Record("00000000", ""));
    EXPECT_EQ("", Text(HKEY_CURRENT_USER, StartValueText));
    EXPECT_EQ("", Text(HKEY_CURRENT_USER, BrowserStartPageText));
}
