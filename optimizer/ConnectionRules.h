#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The decisions of the connection detection, on texts only: which adapter is looked
// at, whether its address is private, whether a WHOIS reply names the provider, and
// the two connection digits of the option string.

// What the detection reads of one network adapter.
struct AdapterTexts
{
    std::string addressList;  // the adapter's IP addresses joined by "\r\n"
    std::string dhcpServer;   // the DHCP server's address when DHCP is enabled, else "N/A"
    bool dhcpEnabled = false;
};

// The DHCP server text of an adapter without DHCP.
inline constexpr char NoDhcpServerText[] = "N/A";

// The request and reply of one WHOIS query.
inline constexpr size_t WhoisPieceBytes = 2048;          // one receive
inline constexpr size_t WhoisReplyCapBytes = 64 * 1024;  // a longer reply is cut here

// The digits the detection gives: no dial-up, or dial-up (or the provider's subscriber).
inline constexpr char NoDialupDigits[] = "00";
inline constexpr char DialupDigits[] = "01";

// "10.", "169.254", "172.16" or "192.168" at the start (so 172.20.1.1 is public, and
// so is an empty text).
bool IsPrivateAddressText(const std::string& address);

// The adapter walk stops at the first adapter whose address text does not start with
// "0." or a private prefix and that has DHCP enabled.
bool EndsAdapterWalk(const AdapterTexts& adapter);

// The adapter the walk settles on, given the adapters in list order: the first that
// ends the walk, else the last; empty texts when there is none.
AdapterTexts ChooseAdapter(const std::vector<AdapterTexts>& adapters);

// The text sent to the WHOIS server: the query text, a space, CR and LF.
std::string WhoisRequest(const std::string& text);

// Appends a received piece to the reply, never beyond the cap. False when the cap is
// reached (the rest of the piece is dropped and nothing more should be read).
bool AppendWhoisPiece(std::string& reply, const char* data, size_t size);

// True when the reply holds the provider domain. An empty domain names no provider
// (it would otherwise match every reply, even an error text).
bool ReplyNamesProvider(const std::string& reply, const std::string& providerDomain);

// A numeric IPv4 address in dotted-decimal form: exactly four parts of one to three
// digits, each 0-255 without a leading zero, nothing else ("127.1", "010.0.0.1",
// hexadecimal parts and blanks are refused, as other readers take them differently).
// Gives the four parts in the order written.
bool ParseIpv4Address(const std::string& text, uint8_t (&octets)[4]);

// The two connection digits from the chosen adapter's texts. query asks the WHOIS
// server (it returns "" when nothing came back) and is asked a second time after an
// empty reply; defaultDialup reads the default dial-up connection's name ("" when
// none is set) and is read only when the WHOIS answer does not decide.
std::string DecideConnectionDigits(const AdapterTexts& adapter, const std::string& providerDomain,
                                   const std::function<std::string(const std::string&)>& query,
                                   const std::function<std::string()>& defaultDialup);
