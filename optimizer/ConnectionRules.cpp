#include "optimizer/ConnectionRules.h"

namespace {

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

const char* const PrivatePrefixes[] = {"10.", "169.254", "172.16", "192.168"};

}  // namespace

bool IsPrivateAddressText(const std::string& address)
{
    for (const char* prefix : PrivatePrefixes)
        if (StartsWith(address, prefix))
            return true;
    return false;
}

bool EndsAdapterWalk(const AdapterTexts& adapter)
{
    // "0." matters here only: an adapter without an address is passed over, but an
    // address text that still begins with it is not private for the detection.
    if (StartsWith(adapter.addressList, "0.") || IsPrivateAddressText(adapter.addressList))
        return false;
    return adapter.dhcpEnabled;
}

AdapterTexts ChooseAdapter(const std::vector<AdapterTexts>& adapters)
{
    for (const AdapterTexts& adapter : adapters)
        if (EndsAdapterWalk(adapter))
            return adapter;
    return adapters.empty() ? AdapterTexts() : adapters.back();
}

std::string WhoisRequest(const std::string& text)
{
    return text + " \r\n";
}

bool AppendWhoisPiece(std::string& reply, const char* data, size_t size)
{
    size_t room = reply.size() < WhoisReplyCapBytes ? WhoisReplyCapBytes - reply.size() : 0;
    if (size < room)
    {
        reply.append(data, size);
        return true;
    }
    reply.append(data, room);
    return false;
}

bool ReplyNamesProvider(const std::string& reply, const std::string& providerDomain)
{
    return !providerDomain.empty() && reply.find(providerDomain) != std::string::npos;
}

bool ParseIpv4Address(const std::string& text, uint8_t (&octets)[4])
{
    size_t pos = 0;
    for (int part = 0; part < 4; ++part)
    {
        if (part > 0)
        {
            if (pos >= text.size() || text[pos] != '.')
                return false;
            ++pos;
        }
        unsigned value = 0;
        size_t digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < 3)
        {
            value = value * 10 + static_cast<unsigned>(text[pos] - '0');
            ++pos;
            ++digits;
        }
        // A leading zero is refused: other readers take "010" as octal.
        if (digits == 0 || value > 255 || (digits > 1 && text[pos - digits] == '0'))
            return false;
        octets[part] = static_cast<uint8_t>(value);
    }
    return pos == text.size();
}

std::string DecideConnectionDigits(const AdapterTexts& adapter, const std::string& providerDomain,
                                   const std::function<std::string(const std::string&)>& query,
                                   const std::function<std::string()>& defaultDialup)
{
    if (!IsPrivateAddressText(adapter.addressList))
    {
        bool dhcp = adapter.dhcpServer != NoDhcpServerText;
        std::string reply = query(adapter.addressList);
        if (reply.empty())
            reply = query(adapter.addressList);
        if (dhcp && ReplyNamesProvider(reply, providerDomain))
            return DialupDigits;
    }
    return defaultDialup().empty() ? NoDialupDigits : DialupDigits;
}
