#pragma once

#include "optimizer/ConnectionRules.h"

#include <string>
#include <vector>

// The network adapter the connection detection looks at, read from the IP helper
// when constructed: the first adapter with a public address and DHCP enabled, else
// the last one; both texts stay "" when no adapter can be read.
class CAdapterInfo
{
public:
    CAdapterInfo();

    // The chosen adapter's IP addresses joined by "\r\n".
    const std::string& GetAddressList() const { return m_chosen.addressList; }
    // The chosen adapter's DHCP server address, or "N/A" without DHCP.
    const std::string& GetDhcpServer() const { return m_chosen.dhcpServer; }
    const AdapterTexts& Chosen() const { return m_chosen; }

    // Every adapter read, in list order, up to the chosen one.
    const std::vector<AdapterTexts>& Adapters() const { return m_adapters; }

private:
    std::vector<AdapterTexts> m_adapters;
    AdapterTexts m_chosen;
};
