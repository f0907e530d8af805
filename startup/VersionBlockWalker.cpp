#include "startup/VersionBlockWalker.h"

#include "platform/Cp949Text.h"

namespace {

const size_t MaxRootLength = 50000;
const size_t MaxChildLength = 40000;
const size_t MaxTableLength = 30000;
const size_t MaxVarLength = 10000;
const int MaxNodes = 100;

size_t Align4(size_t offset)
{
    return (offset + 3) & ~static_cast<size_t>(3);
}

// One node header as read from the block.
struct Node
{
    size_t length = 0;
    size_t valueLength = 0;
    std::string key;
    size_t keyEnd = 0;  // offset just past the key's terminator
};

class CBlockReader
{
public:
    CBlockReader(const unsigned char* block, size_t size, const WideKeyConverter& convert)
        : m_block(block), m_size(size), m_convert(convert), m_wide(size > 6 && block[6] == 'V')
    {
    }

    bool Word(size_t offset, size_t& value) const
    {
        if (offset > m_size || m_size - offset < 2)
            return false;
        value = m_block[offset] | (m_block[offset + 1] << 8);
        return true;
    }

    // False when the header or the key's terminator lies beyond the bytes given.
    bool Read(size_t offset, Node& node) const
    {
        if (!Word(offset, node.length) || !Word(offset + 2, node.valueLength))
            return false;
        return m_wide ? WideKey(offset + 6, node) : AnsiKey(offset + 4, node);
    }

private:
    bool AnsiKey(size_t at, Node& node) const
    {
        for (size_t i = at; i < m_size; ++i)
        {
            if (m_block[i] == 0)
            {
                node.key.assign(reinterpret_cast<const char*>(m_block + at), i - at);
                node.keyEnd = i + 1;
                return true;
            }
        }
        return false;
    }

    bool WideKey(size_t at, Node& node) const
    {
        std::u16string key;
        size_t c = 0;
        for (size_t i = at; Word(i, c); i += 2)
        {
            if (c == 0)
            {
                node.keyEnd = i + 2;
                if (!m_convert || !m_convert(key, node.key))
                    node.key = "Error";
                return true;
            }
            key += static_cast<char16_t>(c);
        }
        return false;
    }

    const unsigned char* m_block;
    size_t m_size;
    const WideKeyConverter& m_convert;
    bool m_wide;
};

}  // namespace

std::string FirstStringTableKey(const unsigned char* block, size_t size, const WideKeyConverter& convert)
{
    CBlockReader reader(block, size, convert);
    Node root;
    if (!block || !reader.Read(0, root) || root.length > MaxRootLength || root.key != "VS_VERSION_INFO")
        return std::string();
    size_t end = root.length < size ? root.length : size;
    size_t offset = Align4(Align4(root.keyEnd) + root.valueLength);
    for (int visited = 0; visited < MaxNodes && offset < end; ++visited)
    {
        Node child;
        if (!reader.Read(offset, child) || child.length > MaxChildLength)
            return std::string();
        if (child.key == "StringFileInfo")
        {
            Node table;
            if (!reader.Read(Align4(child.keyEnd), table) || table.length > MaxTableLength)
                return std::string();
            return UpperCaseCp949(table.key);
        }
        if (child.key == "VarFileInfo")
        {
            size_t childEnd = offset + child.length;
            size_t entry = Align4(child.keyEnd);
            for (int n = 0; n < MaxNodes && entry < childEnd; ++n)
            {
                Node var;
                if (!reader.Read(entry, var) || var.length > MaxVarLength)
                    return std::string();
                entry += Align4(var.length);
            }
        }
        offset = Align4(offset + child.length);
        if (child.length == 0)
            break;  // a node without length has no end to continue at
    }
    return std::string();
}

bool AsciiWideKey(const std::u16string& key, std::string& out)
{
    out.clear();
    for (char16_t c : key)
    {
        if (c >= 0x80)
            return false;
        out += static_cast<char>(c);
    }
    return true;
}
