#include "store/SealKey.h"

#include "store/Base64.h"

#include <algorithm>
#include <vector>

bool DeriveSealKey(const std::string& keyText, SealKey& key, std::string* error)
{
    std::vector<uint8_t> decoded;
    if (!DecodeBase64Key(keyText, decoded, error))
    {
        return false;
    }
    const auto end = std::find(decoded.begin(), decoded.end(), uint8_t(0));
    const size_t length = size_t(end - decoded.begin());
    if (length > kMaxSealKeyMaterial)
    {
        if (error)
        {
            *error = "key text decodes to " + std::to_string(length) + " bytes of key material; at most " +
                     std::to_string(kMaxSealKeyMaterial) + " are supported";
        }
        return false;
    }
    key.fill(0);
    std::copy(decoded.begin(), end, key.begin());
    return true;
}

bool MakeSealCipher(const std::string& keyText, CBlowfish& cipher, std::string* error)
{
    SealKey key;
    if (!DeriveSealKey(keyText, key, error))
    {
        return false;
    }
    cipher.SetKey(key.data(), key.size());
    return true;
}
