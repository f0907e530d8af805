#include "platform/Wow64.h"
#include "registry/RegistryView.h"

#include "tests/kit/ScratchKey.h"
#include "tests/kit/RegText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char TestKey[] = "Software\\KWZTest\\RegistryView";

}  // namespace

TEST(RegistryView, NamesRoundTrip)
{
    for (ERegView view : {ERegView::Bits32, ERegView::Bits64})
    {
        ERegView back = view == ERegView::Bits32 ? ERegView::Bits64 : ERegView::Bits32;
        ASSERT_TRUE(RegistryViewFromName(RegistryViewName(view), back));
        EXPECT_EQ(view, back);
    }
    EXPECT_STREQ("32", RegistryViewName(ERegView::Bits32));
    EXPECT_STREQ("64", RegistryViewName(ERegView::Bits64));
    ERegView untouched = ERegView::Bits32;
    for (const char* bad : {"", "3", "64 ", "x64", "Bits64"})
        EXPECT_FALSE(RegistryViewFromName(bad, untouched)) << bad;
    EXPECT_EQ(ERegView::Bits32, untouched);
}

TEST(RegistryView, ViewsOfThisWindows)
{
    EXPECT_EQ(sizeof(void*) == 8 ? ERegView::Bits64 : ERegView::Bits32, OwnRegistryView());
    EXPECT_NE(OwnRegistryView(), OtherRegistryView());
    EXPECT_EQ(0u, RegistryViewFlag(OwnRegistryView()));
    std::vector<ERegView> views = RegistryViews();
    ASSERT_FALSE(views.empty());
    EXPECT_EQ(OwnRegistryView(), views[0]);
    if (sizeof(void*) == 8)
    {
        EXPECT_TRUE(IsWindows64Bit());
    }
    EXPECT_EQ(IsWindows64Bit(), OtherRegistryViewExists());
    if (!OtherRegistryViewExists())
    {
        EXPECT_EQ(1u, views.size());
        EXPECT_EQ(0u, RegistryViewFlag(OtherRegistryView())) << "no flag where the view does not exist";
        return;
    }
    ASSERT_EQ(2u, views.size());
    EXPECT_EQ(OtherRegistryView(), views[1]);
    EXPECT_EQ(sizeof(void*) == 8 ? REGSAM(KEY_WOW64_32KEY) : REGSAM(KEY_WOW64_64KEY),
              RegistryViewFlag(OtherRegistryView()));
}

// What the flag reaches: a value written into the 32-bit view of HKLM\Software is
// stored below Wow6432Node, and the 64-bit view does not see it.
TEST(RegistryView, FlagReachesTheOtherView)
{
    if (!OtherRegistryViewExists())
        GTEST_SKIP() << "32-bit Windows has one view";
    SHDeleteKeyA(HKEY_LOCAL_MACHINE, TestKey);
    REGSAM other = RegistryViewFlag(OtherRegistryView());
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, TestKey, 0, nullptr, 0, KEY_ALL_ACCESS | other,
                                             nullptr, &key, nullptr));
    const char data[] = "x";
    RegSetValueExA(key, "planted", 0, REG_SZ, reinterpret_cast<const BYTE*>(data), sizeof(data));
    RegCloseKey(key);

    EXPECT_TRUE(ValueExists(HKEY_LOCAL_MACHINE, TestKey, "planted", other));
    EXPECT_FALSE(ValueExists(HKEY_LOCAL_MACHINE, TestKey, "planted", 0)) << "the own view is another key";
    REGSAM bits64 = RegistryViewFlag(ERegView::Bits64);
    std::string wow = std::string("Software\\Wow6432Node\\") + (TestKey + 9);
    EXPECT_EQ(OtherRegistryView() == ERegView::Bits32, ValueExists(HKEY_LOCAL_MACHINE, wow, "planted", bits64))
        << "the 32-bit view lives below Wow6432Node";

    EXPECT_EQ(ERROR_SUCCESS, DeleteRegistryKeyInView(HKEY_LOCAL_MACHINE, TestKey, OtherRegistryView()));
    EXPECT_FALSE(ValueExists(HKEY_LOCAL_MACHINE, TestKey, "planted", other));
    DeleteRegistryKeyInView(HKEY_LOCAL_MACHINE, "Software\\KWZTest", OtherRegistryView());
}

TEST(RegistryView, RedirectedKeys)
{
    struct Case
    {
        HKEY root;
        const char* path;
        bool redirected;
    };
    const Case cases[] = {
        {HKEY_LOCAL_MACHINE, "Software", true},
        {HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", true},
        {HKEY_LOCAL_MACHINE, "software\\x", true},
        {HKEY_LOCAL_MACHINE, "SoftwareX\\y", false},
        {HKEY_LOCAL_MACHINE, "Softwar", false},
        {HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Services", false},
        {HKEY_LOCAL_MACHINE, "", false},
        {HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", false},
        {HKEY_USERS, "Software", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.redirected, IsRedirectedRegistryKey(c.root, c.path)) << c.path;
}
