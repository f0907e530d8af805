// The result template is a file anyone may edit: filling it must never read past
// the values or the text.
#include "optimizer/IntegerTemplate.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    const int values[12] = {100, 107, 10, 6, 5, 3, 56, 61, -20, 2147483647, -2147483647 - 1, 0};
    std::string page;
    bool filled = FillIntegerTemplate(text, values, 12, page);
    size_t conversions = CountIntegerConversions(text);
    // A zero byte makes the template damaged: refused, and nothing of it comes out.
    bool damaged = text.find('\0') != std::string::npos;
    if (filled == damaged || (damaged && !page.empty()))
        __builtin_trap();
    if (!damaged && conversions == 0 && text.find('%') == std::string::npos && page != text)
        __builtin_trap();
    return 0;
}
