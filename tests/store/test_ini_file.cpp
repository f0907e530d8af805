#include "store/IniFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char kInstallIni[] = "; KWZMain installation settings\r\n"
                           "[Install]\r\n"
                           "SealKeyText=S1daLXNlYWwta2V5LTAwMDEtdGVzdA\r\n"
                           "VendorSite = http://www.example.co.kr/ \r\n"
                           "\tWhoisServer\t=\twhois.example.kr\r\n"
                           "WhoisServerName=Example WHOIS\r\n"
                           "ProviderDomain=example.co.kr\r\n"
                           "Empty=\r\n"
                           "Equation=a=b\r\n"
                           "\r\n"
                           "  [ Other ]  ; trailing comment\n"
                           "SealKeyText=other\n"
                           "Path=C:\\KWZ ; not a comment\n"
                           "[install]\n"
                           "SealKeyText=second value ignored\n"
                           "Late=added";

TEST(IniFile, ReadsValuesLikeTheProfileFunctions)
{
    CIniFile ini;
    std::string error;
    ASSERT_TRUE(ParseIni(kInstallIni, ini, &error)) << error;

    struct Case
    {
        const char* section;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"Install", "SealKeyText", "S1daLXNlYWwta2V5LTAwMDEtdGVzdA"},
        {"INSTALL", "sealkeytext", "S1daLXNlYWwta2V5LTAwMDEtdGVzdA"},
        {"Install", "VendorSite", "http://www.example.co.kr/"},
        {"Install", "WhoisServer", "whois.example.kr"},
        {"Install", "WhoisServerName", "Example WHOIS"},
        {"Install", "ProviderDomain", "example.co.kr"},
        {"Install", "Empty", ""},
        {"Install", "Equation", "a=b"},
        {"Install", "Late", "added"},
        {"other", "SEALKEYTEXT", "other"},
        {"Other", "Path", "C:\\KWZ ; not a comment"},
        {"Install", "Missing", "<default>"},
        {"Missing", "SealKeyText", "<default>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(ini.Get(c.section, c.key, "<default>"), c.expected);
    }
    EXPECT_TRUE(ini.Has("install", "EMPTY"));
    EXPECT_FALSE(ini.Has("install", "Missing"));
    EXPECT_EQ(ini.Get("Install", "Missing"), "");
}

TEST(IniFile, AcceptsEdgeLayouts)
{
    struct Case
    {
        const char* what;
        std::string text;
        const char* section;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"byte-order mark", "\xEF\xBB\xBF[Install]\nA=1\n", "Install", "A", "1"},
        {"no final newline", "[Install]\nA=1", "Install", "A", "1"},
        {"key before any section", "A=top\n[S]\n", "", "A", "top"},
        {"comment after blanks", "[S]\n   ; A=2\nA=1\n", "S", "A", "1"},
        {"blank-only lines", "[S]\n \t \r\n\r\nA=1\r\n", "S", "A", "1"},
        {"empty text", "", "S", "A", "<none>"},
        {"bytes above ASCII kept", "[S]\nName=\xB0\xA1\xB3\xAA\n", "S", "Name", "\xB0\xA1\xB3\xAA"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CIniFile ini;
        std::string error;
        ASSERT_TRUE(ParseIni(c.text, ini, &error)) << error;
        EXPECT_EQ(ini.Get(c.section, c.key, "<none>"), c.expected);
    }
}

TEST(IniFile, RejectsMalformedLinesWithTheirNumber)
{
    struct Case
    {
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"[Install]\nSealKeyText\n", "line 2: expected"},
        {"[Install\nA=1\n", "line 1: section header has no closing"},
        {"; c\r\n\r\n[]\r\n", "line 3: section name is empty"},
        {"[S]\n= value\n", "line 2: key name is empty"},
        {"[S] extra\n", "line 1: unexpected text"},
        {"[S]\nA=1\n\n# hash comments are not ours\n", "line 4: expected"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        CIniFile ini;
        ASSERT_TRUE(ParseIni("[Old]\nKey=value\n", ini, nullptr));
        std::string error;
        EXPECT_FALSE(ParseIni(c.text, ini, &error));
        EXPECT_NE(error.find(c.message), std::string::npos) << "error was: " << error;
        EXPECT_FALSE(ini.Has("Old", "Key"));  // nothing half-read is left behind
        EXPECT_FALSE(ParseIni(c.text, ini, nullptr));
    }
}

}  // namespace
