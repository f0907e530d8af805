#include "store/ContainerCodec.h"

#include "store/ZipFormat.h"

#include <new>
#include <utility>

namespace {

using zipformat::Fail;

bool CheckContainerLength(size_t size, std::string* error)
{
    if (size == 0)
    {
        return Fail(error, "sealed container is empty");
    }
    if (size % CBlowfish::kBlockSize != 0)
    {
        return Fail(error, "sealed container length " + std::to_string(size) +
                               " is not a multiple of 8 (truncated or not a sealed container)");
    }
    return true;
}

// Appended to the reader's message so a wrong key is the first thing looked at.
std::string Explain(const std::string& why)
{
    return "sealed container does not decipher to a valid archive (wrong key or damaged data): " + why;
}

}  // namespace

size_t SealedSize(size_t archiveSize)
{
    return (archiveSize + CBlowfish::kBlockSize - 1) / CBlowfish::kBlockSize * CBlowfish::kBlockSize;
}

void SealInPlace(std::vector<uint8_t>& buffer, const CBlowfish& cipher)
{
    buffer.resize(SealedSize(buffer.size()), 0);
    cipher.EncryptEcb(buffer.data(), buffer.size());
}

bool SealBytes(const std::vector<uint8_t>& zipArchive, const CBlowfish& cipher, std::vector<uint8_t>& container)
{
    container.clear();
    if (zipArchive.empty())
    {
        return false;
    }
    try
    {
        container.reserve(SealedSize(zipArchive.size()));
        container.assign(zipArchive.begin(), zipArchive.end());
        SealInPlace(container, cipher);
        return true;
    }
    catch (const std::bad_alloc&)
    {
        container.clear();
        return false;
    }
}

bool SealPlain(const ZipFileInfo& info, const uint8_t* data, size_t size, const CBlowfish& cipher,
               std::vector<uint8_t>& container, std::string* error)
{
    if (!WriteZip(info, data, size, container, error))
    {
        return false;
    }
    try
    {
        SealInPlace(container, cipher);
        return true;
    }
    catch (const std::bad_alloc&)
    {
        container.clear();
        return Fail(error, "out of memory while sealing");
    }
}

bool UnsealInPlace(std::vector<uint8_t>& buffer, const CBlowfish& cipher, std::vector<ZipEntry>& entries,
                   std::string* error)
{
    entries.clear();
    if (!CheckContainerLength(buffer.size(), error))
    {
        return false;
    }
    cipher.DecryptEcb(buffer.data(), buffer.size());
    std::string why;
    if (!ReadZip(buffer, entries, &why))
    {
        return Fail(error, Explain(why));
    }
    return true;
}

bool UnsealBytes(const std::vector<uint8_t>& container, const CBlowfish& cipher, std::vector<ZipEntry>& entries,
                 std::string* error)
{
    entries.clear();
    if (!CheckContainerLength(container.size(), error))
    {
        return false;
    }
    try
    {
        std::vector<uint8_t> plain(container);
        return UnsealInPlace(plain, cipher, entries, error);
    }
    catch (const std::bad_alloc&)
    {
        entries.clear();
        return Fail(error, "out of memory while unsealing");
    }
}

bool UnsealSingle(const std::vector<uint8_t>& container, const CBlowfish& cipher, ZipEntry& entry, std::string* error)
{
    std::vector<ZipEntry> entries;
    if (!UnsealBytes(container, cipher, entries, error))
    {
        return false;
    }
    if (entries.size() != 1)
    {
        return Fail(error,
                    "sealed container holds " + std::to_string(entries.size()) + " files; exactly one was expected");
    }
    entry = std::move(entries.front());
    return true;
}
