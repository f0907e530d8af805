// libFuzzer entry: arbitrary bytes as a plain ZIP archive and as a sealed
// container under a fixed key. Neither may crash, and a buffer of whole blocks
// read both ways must give the same answer.
#include "store/ContainerCodec.h"
#include "store/SealKey.h"
#include "store/ZipArchive.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The key the committed seed containers were sealed with.
const char kFuzzKeyText[] = "S1daLXNlYWwta2V5LTAwMDEtdGVzdA";

const CBlowfish& FuzzCipher()
{
    static const CBlowfish cipher = [] {
        CBlowfish c;
        if (!MakeSealCipher(kFuzzKeyText, c, nullptr))
        {
            std::abort();
        }
        return c;
    }();
    return cipher;
}

bool SameEntries(const std::vector<ZipEntry>& a, const std::vector<ZipEntry>& b)
{
    if (a.size() != b.size())
    {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (a[i].name != b[i].name || a[i].data != b[i].data || a[i].dosDate != b[i].dosDate ||
            a[i].dosTime != b[i].dosTime || a[i].modified != b[i].modified)
        {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CBlowfish& cipher = FuzzCipher();
    const std::vector<uint8_t> bytes(data, data + size);

    std::vector<ZipEntry> plain;
    std::string plainError;
    const bool plainOk = ReadZip(data, size, plain, &plainError);
    if (!plainOk && plainError.empty())
    {
        std::abort();  // a refusal always says why
    }

    std::vector<ZipEntry> unsealed;
    std::string unsealError;
    if (!UnsealBytes(bytes, cipher, unsealed, &unsealError) && unsealError.empty())
    {
        std::abort();
    }

    // Sealing whole blocks and unsealing them must be the identity on the reader's view.
    if (size > 0 && size % CBlowfish::kBlockSize == 0)
    {
        std::vector<uint8_t> container;
        if (!SealBytes(bytes, cipher, container) || container.size() != size)
        {
            std::abort();
        }
        std::vector<ZipEntry> again;
        const bool againOk = UnsealBytes(container, cipher, again, nullptr);
        if (againOk != plainOk || (plainOk && !SameEntries(plain, again)))
        {
            std::abort();
        }
    }
    return 0;
}
