#include "optimizer/ConnectionRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(ConnectionRules, PrivatePrefixes)
{
    struct Case
    {
        const char* address;
        bool isPrivate;
    };
    const Case cases[] = {
        {"10.0.0.1", true},
        {"192.168.0.5", true},
        {"169.254.3.4", true},
        {"172.16.0.1", true},
        {"172.20.1.1", false},  // only "172.16" is recognised
        {"172.31.255.1", false},
        {"", false},         // an empty address counts as public
        {"0.0.0.0", false},  // "0." belongs to the adapter walk only
        {"100.64.0.1", false},
        {"1.10.0.1", false},
        {"192.16.0.1", false},
        {"10", false},
        {"192.168.0.5\r\n211.1.2.3", true},  // the whole list text: its first address decides
        {"211.1.2.3\r\n192.168.0.5", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.isPrivate, IsPrivateAddressText(c.address)) << "'" << c.address << "'";
}

TEST(ConnectionRules, AdapterWalkStopsAtPublicDhcp)
{
    struct Case
    {
        AdapterTexts adapter;
        bool ends;
    };
    const Case cases[] = {
        {{"211.1.2.3", "211.1.2.1", true}, true},
        {{"211.1.2.3", "N/A", false}, false},  // no DHCP
        {{"0.0.0.0", "", true}, false},        // "0." is passed over here
        {{"192.168.0.5", "192.168.0.1", true}, false},
        {{"172.20.1.1", "172.20.0.1", true}, true},
        {{"", "", true}, true},  // an empty text has no private prefix
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.ends, EndsAdapterWalk(c.adapter)) << "'" << c.adapter.addressList << "'";
}

TEST(ConnectionRules, ChosenAdapter)
{
    const AdapterTexts lan = {"192.168.0.5", "192.168.0.1", true};
    const AdapterTexts unset = {"0.0.0.0", "", true};
    const AdapterTexts fixedPublic = {"211.1.2.3", "N/A", false};
    const AdapterTexts dhcpPublic = {"172.20.1.1", "172.20.0.1", true};
    const AdapterTexts otherPublic = {"203.0.113.9", "203.0.113.1", true};
    struct Case
    {
        std::vector<AdapterTexts> adapters;
        std::string address;
        std::string dhcp;
    };
    const Case cases[] = {
        {{}, "", ""},  // no adapter: both texts stay ""
        {{lan}, "192.168.0.5", "192.168.0.1"},
        {{lan, unset}, "0.0.0.0", ""},  // none qualifies: the last remains
        {{lan, fixedPublic}, "211.1.2.3", "N/A"},
        {{lan, dhcpPublic, otherPublic}, "172.20.1.1", "172.20.0.1"},  // the first that qualifies
        {{otherPublic, lan}, "203.0.113.9", "203.0.113.1"},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
    {
        AdapterTexts chosen = ChooseAdapter(cases[i].adapters);
        EXPECT_EQ(cases[i].address, chosen.addressList) << "case " << i;
        EXPECT_EQ(cases[i].dhcp, chosen.dhcpServer) << "case " << i;
    }
}

TEST(ConnectionRules, WhoisRequestAndProviderMatch)
{
    EXPECT_EQ("211.1.2.3 \r\n", WhoisRequest("211.1.2.3"));
    EXPECT_EQ(" \r\n", WhoisRequest(""));
    EXPECT_TRUE(ReplyNamesProvider("netname: X\r\ne-mail: abuse@provider.example\r\n", "provider.example"));
    EXPECT_FALSE(ReplyNamesProvider("netname: X\r\n", "provider.example"));
    EXPECT_FALSE(ReplyNamesProvider("", "provider.example"));
    EXPECT_FALSE(ReplyNamesProvider("anything at all", "")) << "an empty domain names no provider";
    EXPECT_FALSE(ReplyNamesProvider("PROVIDER.EXAMPLE", "provider.example")) << "the text is searched as given";
}

TEST(ConnectionRules, ReplyCap)
{
    std::string reply;
    std::string piece(WhoisPieceBytes, 'x');
    size_t pieces = 0;
    while (AppendWhoisPiece(reply, piece.data(), piece.size()))
        ASSERT_LT(++pieces, 100u) << "the cap never stopped the reply";
    EXPECT_EQ(WhoisReplyCapBytes, reply.size());
    EXPECT_EQ(WhoisReplyCapBytes / WhoisPieceBytes - 1, pieces) << "the piece that reaches the cap ends the reading";
    EXPECT_FALSE(AppendWhoisPiece(reply, "y", 1));
    EXPECT_EQ(WhoisReplyCapBytes, reply.size());

    std::string shortReply = "abc";
    std::string big(WhoisReplyCapBytes, 'z');
    EXPECT_FALSE(AppendWhoisPiece(shortReply, big.data(), big.size()));
    EXPECT_EQ(WhoisReplyCapBytes, shortReply.size());
    EXPECT_EQ("abczz", shortReply.substr(0, 5));
    std::string empty;
    EXPECT_TRUE(AppendWhoisPiece(empty, "", 0));
    EXPECT_EQ("", empty);
}

TEST(ConnectionRules, NumericServerAddress)
{
    struct Case
    {
        const char* text;
        bool valid;
        uint8_t octets[4];
    };
    const Case cases[] = {
        {"127.0.0.1", true, {127, 0, 0, 1}},
        {"255.255.255.255", true, {255, 255, 255, 255}},
        {"0.0.0.0", true, {0, 0, 0, 0}},
        {"10.1.0.9", true, {10, 1, 0, 9}},
        {"010.1.0.9", false, {}},  // read as octal elsewhere
        {"10.01.0.9", false, {}},
        {"127.43.1793", false, {}},  // elsewhere the last part fills the rest
        {"", false, {}},
        {"127.1", false, {}},
        {"127.0.0", false, {}},
        {"127.0.0.1.", false, {}},
        {"127.0.0.1.5", false, {}},
        {"256.0.0.1", false, {}},
        {"1.2.3.1000", false, {}},
        {"0x7f.0.0.1", false, {}},
        {" 127.0.0.1", false, {}},
        {"127.0.0.1 ", false, {}},
        {"127..0.1", false, {}},
        {"-1.0.0.1", false, {}},
        {"whois.example.kr", false, {}},
        {"127.0.0.1:43", false, {}},
    };
    for (const Case& c : cases)
    {
        uint8_t octets[4] = {1, 2, 3, 4};
        EXPECT_EQ(c.valid, ParseIpv4Address(c.text, octets)) << "'" << c.text << "'";
        if (!c.valid)
            continue;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(c.octets[i], octets[i]) << c.text << " part " << i;
    }
}

TEST(ConnectionRules, DigitsFromAddressWhoisAndDialup)
{
    const std::string provider = "provider.example";
    const std::string named = "inetnum: ...\r\nmnt-by: MNT-PROVIDER\r\ne-mail: hostmaster@provider.example\r\n";
    const std::string other = "inetnum: ...\r\ne-mail: hostmaster@elsewhere.example\r\n";
    struct Case
    {
        AdapterTexts adapter;
        std::vector<std::string> replies;  // one per query, in order
        std::string dialup;
        std::string digits;
        int queries;
        bool dialupRead;
    };
    const Case cases[] = {
        // A private address never asks WHOIS; the dial-up setting decides.
        {{"192.168.0.5", "192.168.0.1", true}, {}, "", "00", 0, true},
        {{"192.168.0.5", "192.168.0.1", true}, {}, "My ISP", "01", 0, true},
        {{"10.1.2.3", "N/A", false}, {}, "", "00", 0, true},
        // A public DHCP address whose reply names the provider: no registry read.
        {{"211.1.2.3", "211.1.2.1", true}, {named}, "", "01", 1, false},
        {{"172.20.1.1", "172.20.0.1", true}, {named}, "", "01", 1, false},  // 172.20 is public
        // Named, but no DHCP: the dial-up setting decides.
        {{"211.1.2.3", "N/A", false}, {named}, "", "00", 1, true},
        {{"211.1.2.3", "N/A", false}, {named}, "Dial", "01", 1, true},
        // Another provider.
        {{"211.1.2.3", "211.1.2.1", true}, {other}, "", "00", 1, true},
        {{"211.1.2.3", "211.1.2.1", true}, {other}, "Dial", "01", 1, true},
        // An empty reply is asked once more; the second answer counts.
        {{"211.1.2.3", "211.1.2.1", true}, {"", named}, "", "01", 2, false},
        {{"211.1.2.3", "211.1.2.1", true}, {"", ""}, "", "00", 2, true},
        {{"211.1.2.3", "211.1.2.1", true}, {"", other}, "Dial", "01", 2, true},
        // An empty address (no adapter read) is public and is sent as it is; its DHCP
        // text "" is not "N/A".
        {{"", "", false}, {named}, "", "01", 1, false},
        // "0." is no private prefix for the detection.
        {{"0.0.0.0", "", true}, {other}, "", "00", 1, true},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
    {
        const Case& c = cases[i];
        std::vector<std::string> asked;
        bool dialupRead = false;
        std::string digits = DecideConnectionDigits(
            c.adapter, provider,
            [&](const std::string& text) {
                asked.push_back(text);
                return asked.size() <= c.replies.size() ? c.replies[asked.size() - 1] : std::string();
            },
            [&] {
                dialupRead = true;
                return c.dialup;
            });
        EXPECT_EQ(c.digits, digits) << "case " << i;
        EXPECT_EQ(static_cast<size_t>(c.queries), asked.size()) << "case " << i;
        for (const std::string& text : asked)
            EXPECT_EQ(c.adapter.addressList, text) << "case " << i << ": the address text is what is asked";
        EXPECT_EQ(c.dialupRead, dialupRead) << "case " << i;
        EXPECT_EQ('0', digits[0]) << "case " << i;
    }
}
