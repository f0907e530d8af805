#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Assembles raw version blocks node by node, in the 32-bit layout (UTF-16 keys after
// a type word) or the 16-bit one (ANSI keys), with every length filled in.
class CVersionBlockBuilder
{
public:
    struct Node
    {
        std::string key;
        std::vector<unsigned char> value;
        std::vector<Node> children;
    };

    explicit CVersionBlockBuilder(bool wide) : m_wide(wide) {}

    std::vector<unsigned char> Build(const Node& node) const
    {
        std::vector<unsigned char> out;
        Put(out, 0);
        Put(out, static_cast<uint16_t>(node.value.size()));
        if (m_wide)
        {
            Put(out, 1);
            for (char c : node.key)
                Put(out, static_cast<unsigned char>(c));
            Put(out, 0);
        }
        else
        {
            out.insert(out.end(), node.key.begin(), node.key.end());
            out.push_back(0);
        }
        Pad(out);
        out.insert(out.end(), node.value.begin(), node.value.end());
        for (const Node& child : node.children)
        {
            Pad(out);
            std::vector<unsigned char> bytes = Build(child);
            out.insert(out.end(), bytes.begin(), bytes.end());
        }
        out[0] = static_cast<unsigned char>(out.size() & 0xFF);
        out[1] = static_cast<unsigned char>(out.size() >> 8);
        return out;
    }

    // VS_VERSION_INFO with a fixed-information value of 52 bytes and the given children.
    static Node Root(std::vector<Node> children)
    {
        Node root{"VS_VERSION_INFO", std::vector<unsigned char>(52, 0), std::move(children)};
        root.value[0] = 0xBD;
        root.value[1] = 0x04;
        root.value[2] = 0xEF;
        root.value[3] = 0xFE;
        return root;
    }

    static Node Strings(const std::string& tableKey)
    {
        Node company{"CompanyName", {'A', 'B', 'C', 'D', 0, 0}, {}};
        return Node{"StringFileInfo", {}, {Node{tableKey, {}, {company}}}};
    }

    static Node Vars() { return Node{"VarFileInfo", {}, {Node{"Translation", {0x09, 0x04, 0xB0, 0x04}, {}}}}; }

private:
    static void Put(std::vector<unsigned char>& out, uint16_t word)
    {
        out.push_back(static_cast<unsigned char>(word & 0xFF));
        out.push_back(static_cast<unsigned char>(word >> 8));
    }
    static void Pad(std::vector<unsigned char>& out)
    {
        while (out.size() % 4)
            out.push_back(0);
    }

    bool m_wide;
};
