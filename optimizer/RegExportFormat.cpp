#include "optimizer/RegExportFormat.h"

#include "optimizer/RegValueTypes.h"

#include <cstring>

namespace {

using regvaluetypes::TypeBinary;
using regvaluetypes::TypeDword;
using regvaluetypes::TypeSz;

using regvaluetypes::Digits;

// "xx," for every byte value, so a byte list is one table look-up per byte.
struct HexTable
{
    char text[256][3];
    HexTable()
    {
        for (int b = 0; b < 256; ++b)
        {
            text[b][0] = Digits[b >> 4];
            text[b][1] = Digits[b & 15];
            text[b][2] = ',';
        }
    }
};

const HexTable& Hex()
{
    static const HexTable table;
    return table;
}

// The byte list of size bytes of data followed by zeros more zero bytes, written in place.
void AppendByteList(std::string& out, const unsigned char* data, size_t size, size_t zeros)
{
    const HexTable& hex = Hex();
    size_t total = size + zeros;
    size_t start = out.size();
    out.resize(start + total * 3 + total / 21 * 3 + 2);
    char* at = &out[0] + start;
    for (size_t k = 0; k < total; ++k)
    {
        std::memcpy(at, hex.text[k < size ? data[k] : 0], 3);
        at += 3;
        if (k >= 1 && k % 21 == 0 && k + 1 < total)
        {
            std::memcpy(at, "\\\r\n", 3);
            at += 3;
        }
    }
    *at++ = '\r';
    *at++ = '\n';
    out.resize(at - out.data());
}

void AppendHexPart(std::string& out, uint32_t type, const unsigned char* data, size_t size, size_t zeros = 0)
{
    if (type == TypeBinary)
    {
        out.append("hex:", 4);
    }
    else
    {
        // regedit reads the type number in hexadecimal: type 10 is "hex(a)", not "hex(10)".
        char head[16];
        size_t at = sizeof(head);
        head[--at] = ':';
        head[--at] = ')';
        uint32_t rest = type;
        do
        {
            head[--at] = Digits[rest & 15];
            rest >>= 4;
        } while (rest);
        head[--at] = '(';
        out.append("hex", 3);
        out.append(head + at, sizeof(head) - at);
    }
    AppendByteList(out, data, size, zeros);
}

bool HasControl(const unsigned char* text, size_t length)
{
    for (size_t k = 0; k < length; ++k)
        if (text[k] < 0x20)
            return true;
    return false;
}

}  // namespace

bool RegNameFits(const char* name, size_t length)
{
    for (size_t k = 0; k < length; ++k)
        if (name[k] == '\r' || name[k] == '\n' || name[k] == '\0')
            return false;
    return true;
}

bool AppendRegKeyLine(std::string& out, const char* fullName, size_t length)
{
    if (!RegNameFits(fullName, length))
        return false;
    out.append("\r\n[", 3);
    out.append(fullName, length);
    out.append("]\r\n", 3);
    return true;
}

void AppendEscapedRegText(std::string& out, const char* text, size_t length)
{
    size_t from = 0;
    for (size_t k = 0; k < length; ++k)
    {
        if (text[k] == '\\' || text[k] == '"')
        {
            out.append(text + from, k - from);
            out += '\\';
            from = k;
        }
    }
    out.append(text + from, length - from);
}

void AppendRegByteList(std::string& out, const unsigned char* data, size_t size)
{
    AppendByteList(out, data, size, 0);
}

bool AppendRegValueLine(std::string& out, const char* name, size_t nameLength, uint32_t type, const unsigned char* data,
                        size_t size)
{
    if (!RegNameFits(name, nameLength))
        return false;
    if (nameLength == 0)
    {
        out.append("@ = ", 4);
    }
    else
    {
        out += '"';
        AppendEscapedRegText(out, name, nameLength);
        out.append("\" = ", 4);
    }
    if (type == TypeSz)
    {
        const void* zero = size ? std::memchr(data, 0, size) : nullptr;
        size_t length = zero ? static_cast<const unsigned char*>(zero) - data : size;
        if (!HasControl(data, length))
        {
            out += '"';
            AppendEscapedRegText(out, reinterpret_cast<const char*>(data), length);
            out.append("\"\r\n", 3);
            return true;
        }
        // A line break inside quotes would end the line and let data add sections. The
        // text and its zero, written in place.
        AppendHexPart(out, TypeSz, data, length, 1);
        return true;
    }
    // "dword:" holds exactly four bytes; other sizes keep their own bytes as hex(4).
    if (type == TypeDword && size == 4)
    {
        uint32_t value = data[0] | data[1] << 8 | data[2] << 16 | static_cast<uint32_t>(data[3]) << 24;
        char text[16] = "dword:";
        for (int k = 0; k < 8; ++k)
            text[6 + k] = Digits[(value >> (28 - 4 * k)) & 15];
        std::memcpy(text + 14, "\r\n", 2);
        out.append(text, 16);
        return true;
    }
    AppendHexPart(out, type, data, size);
    return true;
}

std::string RegKeyLine(const std::string& fullName)
{
    std::string out;
    AppendRegKeyLine(out, fullName.data(), fullName.size());
    return out;
}

std::string EscapeRegText(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + 8);
    AppendEscapedRegText(out, text.data(), text.size());
    return out;
}

std::string RegByteList(const unsigned char* data, size_t size)
{
    std::string out;
    AppendRegByteList(out, data, size);
    return out;
}

std::string RegValueLine(const std::string& name, uint32_t type, const unsigned char* data, size_t size)
{
    std::string line;
    AppendRegValueLine(line, name.data(), name.size(), type, data, size);
    return line;
}
