#include "optimizer/AdapterInfo.h"

#include <windows.h>

#include <iphlpapi.h>

#include <cstring>
#include <exception>

namespace {

// The text of a fixed field, which need not end in a zero.
std::string AddressText(const IP_ADDRESS_STRING& address)
{
    return std::string(address.String, strnlen(address.String, sizeof address.String));
}

AdapterTexts ReadAdapter(const IP_ADAPTER_INFO& adapter)
{
    AdapterTexts texts;
    for (const IP_ADDR_STRING* address = &adapter.IpAddressList; address; address = address->Next)
    {
        if (address != &adapter.IpAddressList)
            texts.addressList += "\r\n";
        texts.addressList += AddressText(address->IpAddress);
    }
    texts.dhcpEnabled = adapter.DhcpEnabled != 0;
    texts.dhcpServer = texts.dhcpEnabled ? AddressText(adapter.DhcpServer.IpAddress) : NoDhcpServerText;
    return texts;
}

}  // namespace

CAdapterInfo::CAdapterInfo()
{
    ULONG size = 0;
    DWORD rc = GetAdaptersInfo(nullptr, &size);
    if (rc != ERROR_BUFFER_OVERFLOW || size == 0)
        return;  // ERROR_NOT_SUPPORTED, ERROR_NO_DATA or another failure: nothing to read
    // ULONGLONG elements keep the records aligned.
    std::vector<ULONGLONG> buffer((size + sizeof(ULONGLONG) - 1) / sizeof(ULONGLONG));
    IP_ADAPTER_INFO* first = reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data());
    if (GetAdaptersInfo(first, &size) != ERROR_SUCCESS)
        return;
    for (const IP_ADAPTER_INFO* adapter = first; adapter; adapter = adapter->Next)
    {
        try
        {
            m_adapters.push_back(ReadAdapter(*adapter));
        }
        catch (const std::exception&)
        {
            break;  // a failed read ends the walk; the last adapter read stays
        }
        if (EndsAdapterWalk(m_adapters.back()))
            break;
    }
    m_chosen = ChooseAdapter(m_adapters);
}
