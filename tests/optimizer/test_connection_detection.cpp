// The connection detection on the real IP helper, Winsock and registry of the prefix.
// Every WHOIS server here is the test's own, on a loopback address.
#include "tests/kit/WhoisResponder.h"

#include "optimizer/AdapterInfo.h"
#include "optimizer/ConnectionDetection.h"
#include "optimizer/ConnectionRules.h"
#include "optimizer/DefaultDialup.h"
#include "optimizer/WhoisClient.h"

#include <gtest/gtest.h>

#include <iphlpapi.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const char Loopback[] = "127.0.0.1";
const char Provider[] = "provider.example";

// The adapters as the IP helper lists them, read here on its own.
std::vector<AdapterTexts> AdaptersFromIpHelper()
{
    std::vector<AdapterTexts> out;
    ULONG size = 0;
    if (GetAdaptersInfo(nullptr, &size) != ERROR_BUFFER_OVERFLOW)
        return out;
    std::vector<unsigned char> buffer(size + 1024);
    size = static_cast<ULONG>(buffer.size());
    IP_ADAPTER_INFO* list = reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data());
    if (GetAdaptersInfo(list, &size) != ERROR_SUCCESS)
        return out;
    for (IP_ADAPTER_INFO* a = list; a; a = a->Next)
    {
        AdapterTexts texts;
        for (IP_ADDR_STRING* ip = &a->IpAddressList; ip; ip = ip->Next)
            texts.addressList += std::string(ip == &a->IpAddressList ? "" : "\r\n") + ip->IpAddress.String;
        texts.dhcpEnabled = a->DhcpEnabled != 0;
        texts.dhcpServer = texts.dhcpEnabled ? a->DhcpServer.IpAddress.String : "N/A";
        out.push_back(texts);
    }
    return out;
}

// Sets the default dial-up connection for one test and puts back what was there:
// the value, or its absence, and the keys it had to make.
class DefaultDialupScope
{
public:
    DefaultDialupScope()
    {
        const std::string parent = "SOFTWARE\\Microsoft\\RAS AutoDial";
        DWORD disposition = 0;
        if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, parent.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_parent,
                            &disposition) != ERROR_SUCCESS)
        {
            ADD_FAILURE() << "cannot open " << parent;
            return;
        }
        m_madeParent = disposition == REG_CREATED_NEW_KEY;
        if (RegCreateKeyExA(m_parent, "Default", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_key, &disposition) !=
            ERROR_SUCCESS)
        {
            ADD_FAILURE() << "cannot open " << DefaultDialupKeyPath;
            return;
        }
        m_madeKey = disposition == REG_CREATED_NEW_KEY;
        DWORD size = 0;
        if (RegQueryValueExA(m_key, DefaultDialupValueName, nullptr, &m_type, nullptr, &size) == ERROR_SUCCESS)
        {
            m_data.resize(size);
            m_had = RegQueryValueExA(m_key, DefaultDialupValueName, nullptr, &m_type, m_data.data(), &size) ==
                    ERROR_SUCCESS;
            m_data.resize(size);
        }
    }
    ~DefaultDialupScope()
    {
        if (m_key)
        {
            if (m_had)
                RegSetValueExA(m_key, DefaultDialupValueName, 0, m_type, m_data.data(),
                               static_cast<DWORD>(m_data.size()));
            else
                RegDeleteValueA(m_key, DefaultDialupValueName);
            RegCloseKey(m_key);
            if (m_madeKey)
                RegDeleteKeyA(m_parent, "Default");
        }
        if (m_parent)
        {
            RegCloseKey(m_parent);
            if (m_madeParent)
                RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\RAS AutoDial");
        }
    }
    void Set(const char* name)
    {
        ASSERT_EQ(ERROR_SUCCESS,
                  RegSetValueExA(m_key, DefaultDialupValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(name),
                                 static_cast<DWORD>(strlen(name) + 1)));
    }
    void Clear() { RegDeleteValueA(m_key, DefaultDialupValueName); }

private:
    HKEY m_parent = nullptr;
    HKEY m_key = nullptr;
    bool m_madeParent = false;
    bool m_madeKey = false;
    bool m_had = false;
    DWORD m_type = REG_SZ;
    std::vector<BYTE> m_data;
};

// Runs work and gives its result; work that has not returned within a minute (the
// time-outs are seconds) is a hang, reported before the process is ended, since a
// hung socket call cannot be taken back.
template <class Work> std::string Returning(Work work, const char* what)
{
    auto start = std::chrono::steady_clock::now();
    std::future<std::string> result = std::async(std::launch::async, work);
    if (result.wait_for(std::chrono::seconds(60)) != std::future_status::ready)
    {
        std::printf("FAILED: %s did not return within a minute\n", what);
        std::fflush(stdout);
        std::_Exit(1);
    }
    auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    std::printf("  %s returned after %lld ms\n", what, static_cast<long long>(spent.count()));
    return result.get();
}

std::string Reply(size_t size, const std::string& tail)
{
    std::string text;
    while (text.size() + tail.size() < size)
        text += "remarks: a line of a long reply to fill more than one receive piece\r\n";
    return text + tail;
}

InstallSettings SettingsFor(const char* server)
{
    InstallSettings settings;
    settings.whoisServer = server;
    settings.whoisServerName = "whois.test.invalid";
    settings.providerDomain = Provider;
    return settings;
}

}  // namespace

TEST(AdapterInfo, TextsOfTheIpHelper)
{
    std::vector<AdapterTexts> listed = AdaptersFromIpHelper();
    CAdapterInfo info;
    const std::vector<AdapterTexts>& read = info.Adapters();
    ASSERT_LE(read.size(), listed.size());
    size_t chosen = listed.empty() ? 0 : listed.size() - 1;
    for (size_t i = 0; i < listed.size(); ++i)
        if (EndsAdapterWalk(listed[i]))
        {
            chosen = i;
            break;
        }
    ASSERT_EQ(listed.empty() ? 0 : chosen + 1, read.size()) << "the walk reads up to the chosen adapter";
    for (size_t i = 0; i < read.size(); ++i)
    {
        EXPECT_EQ(listed[i].addressList, read[i].addressList) << i;
        EXPECT_EQ(listed[i].dhcpEnabled, read[i].dhcpEnabled) << i;
        EXPECT_EQ(listed[i].dhcpServer, read[i].dhcpServer) << i;
        EXPECT_EQ(!read[i].dhcpEnabled, read[i].dhcpServer == NoDhcpServerText) << i << ": \"N/A\" without DHCP";
    }
    if (listed.empty())
    {
        EXPECT_EQ("", info.GetAddressList());
        EXPECT_EQ("", info.GetDhcpServer());
    }
    else
    {
        EXPECT_EQ(listed[chosen].addressList, info.GetAddressList());
        EXPECT_EQ(listed[chosen].dhcpServer, info.GetDhcpServer());
    }
    std::cout << "chosen adapter: '" << info.GetAddressList() << "', DHCP '" << info.GetDhcpServer() << "'\n";
}

TEST(WhoisClient, RepliesOfALoopbackServer)
{
    const std::string named = Reply(5000, "e-mail: hostmaster@provider.example\r\n");
    struct Case
    {
        WhoisResponder::Mode mode;
        std::string answer;
        std::string expected;
    };
    const Case cases[] = {
        {WhoisResponder::Mode::Answer, named, named},  // several receive pieces
        {WhoisResponder::Mode::Answer, "% no entries found\r\n", "% no entries found\r\n"},
        {WhoisResponder::Mode::Answer, "", ""},
        {WhoisResponder::Mode::CloseAtOnce, "", ""},
        {WhoisResponder::Mode::Silent, "", ""},  // accepts and never answers: the time-out gives ""
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
    {
        WhoisResponder server(Loopback, 0, cases[i].mode, cases[i].answer);
        ASSERT_TRUE(server.Bound()) << "error " << server.BindError();
        CWhoisClient client(Loopback, server.Port(), 2000, 2000);
        EXPECT_EQ(cases[i].expected, Returning([&] { return client.Query("211.1.2.3"); }, "the query")) << "case " << i;
        EXPECT_EQ(1, server.Connections()) << "case " << i;
        if (cases[i].mode != WhoisResponder::Mode::CloseAtOnce)
        {
            EXPECT_EQ(std::vector<std::string>{"211.1.2.3 \r\n"}, server.Requests()) << "case " << i;
        }
    }
}

TEST(WhoisClient, ReplyIsCapped)
{
    const std::string huge = Reply(3 * WhoisReplyCapBytes, "e-mail: hostmaster@provider.example\r\n");
    WhoisResponder server(Loopback, 0, WhoisResponder::Mode::Answer, huge);
    ASSERT_TRUE(server.Bound()) << "error " << server.BindError();
    CWhoisClient client(Loopback, server.Port(), 2000, 5000);
    std::string reply = client.Query("211.1.2.3");
    EXPECT_EQ(WhoisReplyCapBytes, reply.size());
    EXPECT_TRUE(huge.compare(0, WhoisReplyCapBytes, reply) == 0) << "the reply is the first 64 KiB of what was sent";
}

TEST(WhoisClient, NobodyListening)
{
    unsigned short port = 0;
    {
        WhoisResponder gone(Loopback, 0, WhoisResponder::Mode::Answer, "x");
        ASSERT_TRUE(gone.Bound());
        port = gone.Port();
    }
    CWhoisClient client(Loopback, port, 2000, 2000);
    EXPECT_EQ("", client.Query("211.1.2.3"));
}

TEST(WhoisClient, ServerAddressMustBeNumeric)
{
    for (const char* bad : {"", "127.1", "localhost", "127.0.0.1:43", "0x7f.0.0.1", "127.043.7.1"})
        EXPECT_THROW(CWhoisClient client(bad), std::invalid_argument) << "'" << bad << "'";
    EXPECT_NO_THROW(CWhoisClient client("127.0.0.1"));
}

TEST(DefaultDialup, ReadsTheDefaultInternetValue)
{
    DefaultDialupScope scope;
    scope.Clear();
    EXPECT_EQ("", DefaultDialupConnection());
    scope.Set("전화 접속");
    EXPECT_EQ("전화 접속", DefaultDialupConnection());
}

// The WHOIS port is fixed at 43; the test's server takes it on a loopback address of
// its own, so it meets no other server of the machine.
TEST(ConnectionDetection, DigitsOnThisMachine)
{
    const char address[] = "127.43.7.1";
    CAdapterInfo adapters;
    const AdapterTexts chosen = adapters.Chosen();
    const bool asksWhois = !IsPrivateAddressText(chosen.addressList);
    const bool providerCounts = asksWhois && chosen.dhcpServer != NoDhcpServerText;
    DefaultDialupScope dialup;
    struct Case
    {
        WhoisResponder::Mode mode;
        std::string answer;
        const char* dialupName;  // null: none set
        std::string digits;
        int connections;  // when WHOIS is asked
    };
    const std::string named = "e-mail: hostmaster@provider.example\r\n";
    const Case cases[] = {
        {WhoisResponder::Mode::Answer, named, nullptr, providerCounts ? "01" : "00", 1},
        {WhoisResponder::Mode::Answer, "netname: OTHER\r\n", nullptr, "00", 1},
        {WhoisResponder::Mode::Answer, "netname: OTHER\r\n", "Dial", "01", 1},
        {WhoisResponder::Mode::CloseAtOnce, "", nullptr, "00", 2},  // an empty reply is asked again
        {WhoisResponder::Mode::Silent, "", "Dial", "01", 2},        // a silent server: the run goes on
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
    {
        const Case& c = cases[i];
        if (c.dialupName)
            dialup.Set(c.dialupName);
        else
            dialup.Clear();
        WhoisResponder server(address, CWhoisClient::DefaultPort, c.mode, c.answer);
        if (!server.Bound() && server.BindError() == WSAEACCES)
            GTEST_SKIP() << "port 43 cannot be taken here (error " << server.BindError() << ")";
        ASSERT_TRUE(server.Bound()) << "error " << server.BindError();
        EXPECT_EQ(c.digits, Returning([&] { return DetectConnectionDigits(SettingsFor(address)); }, "the detection"))
            << "case " << i;
        EXPECT_EQ(asksWhois ? c.connections : 0, server.Connections()) << "case " << i;
        for (const std::string& request : server.Requests())
            EXPECT_EQ(chosen.addressList + " \r\n", request) << "case " << i;
    }
}

TEST(ConnectionDetection, BadSettingsConnectNowhere)
{
    // "127.43.1793" is 127.43.7.1 to a lenient reader: nothing may connect there.
    WhoisResponder server("127.43.7.1", CWhoisClient::DefaultPort, WhoisResponder::Mode::Answer, "x");
    if (!server.Bound() && server.BindError() == WSAEACCES)
        GTEST_SKIP() << "port 43 cannot be taken here";
    ASSERT_TRUE(server.Bound()) << "error " << server.BindError();
    for (const char* bad : {"", "127.43.1793", "0x7f.43.7.1", "whois.test.invalid", "127.43.7.1 "})
    {
        try
        {
            DetectConnectionDigits(SettingsFor(bad));
            ADD_FAILURE() << "'" << bad << "' was accepted";
        }
        catch (const std::exception& e)
        {
            EXPECT_NE(std::string::npos, std::string(e.what()).find("WhoisServer")) << e.what();
        }
    }
    InstallSettings noDomain = SettingsFor("127.43.7.1");
    noDomain.providerDomain.clear();
    EXPECT_THROW(DetectConnectionDigits(noDomain), std::runtime_error);
    EXPECT_EQ(0, server.Connections());
}
