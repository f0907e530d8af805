// A WHOIS reply and the installation's server address text come from outside.
#include "optimizer/ConnectionRules.h"

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    // Only the canonical dotted-decimal form is accepted.
    uint8_t octets[4];
    if (ParseIpv4Address(text, octets))
    {
        char canonical[16];
        std::snprintf(canonical, sizeof canonical, "%u.%u.%u.%u", octets[0], octets[1], octets[2], octets[3]);
        if (text != canonical)
            __builtin_trap();
    }

    // A reply read in pieces never passes the cap and is the start of what was sent.
    std::string reply;
    size_t step = size > 0 ? data[0] % 7 + 1 : 1;
    for (size_t pos = 0; pos < size; pos += step)
        if (!AppendWhoisPiece(reply, text.data() + pos, std::min(step, size - pos)))
            break;
    if (reply.size() > WhoisReplyCapBytes || text.compare(0, reply.size(), reply) != 0)
        __builtin_trap();

    // The provider match is a plain search that an empty domain never satisfies.
    const std::string domain = text.substr(0, size / 3);
    if (ReplyNamesProvider(text, domain) != (!domain.empty() && text.find(domain) != std::string::npos))
        __builtin_trap();
    AdapterTexts adapter{text, text.substr(size / 2), size % 2 == 0};
    (void)EndsAdapterWalk(adapter);
    std::string digits = DecideConnectionDigits(
        adapter, domain, [&](const std::string&) { return text; }, [&] { return domain; });
    if (digits != NoDialupDigits && digits != DialupDigits)
        __builtin_trap();
    return 0;
}
