#pragma once

#include <string>
#include <vector>

// A text's bytes, for the byte-level formats' inputs and expectations.
inline std::vector<unsigned char> Bytes(const std::string& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}
