#pragma once

#include "store/Blowfish.h"
#include "store/ZipArchive.h"

#include <cstdint>
#include <string>
#include <vector>

// A sealed container is a ZIP archive, zero-padded to a multiple of 8 bytes and
// enciphered with Blowfish-ECB (little-endian words, see CBlowfish).

// Length of the container for an archive of archiveSize bytes.
size_t SealedSize(size_t archiveSize);

// Copies the archive into container, pads it and enciphers it. Fails only on an
// empty archive or when memory runs out; container is then empty.
bool SealBytes(const std::vector<uint8_t>& zipArchive, const CBlowfish& cipher, std::vector<uint8_t>& container);

// The same without a copy: pads and enciphers buffer, turning an archive into a container.
void SealInPlace(std::vector<uint8_t>& buffer, const CBlowfish& cipher);

// Plain file contents to container in one step: WriteZip, then SealInPlace.
bool SealPlain(const ZipFileInfo& info, const uint8_t* data, size_t size, const CBlowfish& cipher,
               std::vector<uint8_t>& container, std::string* error);

// Deciphers a copy of the container and reads the archive in it. A container
// whose length is not a multiple of 8 was cut short or is not one of ours and is
// refused without reading. entries is empty on failure.
bool UnsealBytes(const std::vector<uint8_t>& container, const CBlowfish& cipher, std::vector<ZipEntry>& entries,
                 std::string* error);

// The same, deciphering buffer itself (it holds the plain archive afterwards,
// or is left as it was when its length is refused).
bool UnsealInPlace(std::vector<uint8_t>& buffer, const CBlowfish& cipher, std::vector<ZipEntry>& entries,
                   std::string* error);

// UnsealBytes for the usual case of one file per container: any other entry
// count is an error.
bool UnsealSingle(const std::vector<uint8_t>& container, const CBlowfish& cipher, ZipEntry& entry, std::string* error);
