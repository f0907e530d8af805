#include "optimizer/ConnectionDetection.h"

#include "optimizer/AdapterInfo.h"
#include "optimizer/ConnectionRules.h"
#include "optimizer/DefaultDialup.h"
#include "optimizer/WhoisClient.h"

#include <stdexcept>

std::string DetectConnectionDigits(const InstallSettings& settings)
{
    // A missing or malformed setting stops here: the query never goes anywhere else.
    if (settings.whoisServer.empty())
        throw std::runtime_error(std::string(InstallSettingsFileName) + " has no WhoisServer");
    uint8_t octets[4];
    if (!ParseIpv4Address(settings.whoisServer, octets))
        throw std::runtime_error(std::string(InstallSettingsFileName) + ": WhoisServer \"" + settings.whoisServer +
                                 "\" is not a numeric IPv4 address");
    if (settings.providerDomain.empty())
        throw std::runtime_error(std::string(InstallSettingsFileName) + " has no ProviderDomain");
    CWhoisClient whois(settings.whoisServer);
    CAdapterInfo adapters;
    return DecideConnectionDigits(
        adapters.Chosen(), settings.providerDomain, [&whois](const std::string& text) { return whois.Query(text); },
        [] { return DefaultDialupConnection(); });
}
