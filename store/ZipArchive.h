#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// In-memory ZIP archives: a one-entry writer for the sealed containers and a
// reader for archives from any ordinary writer (no ZIP64, no encryption,
// no multi-disk sets).

// What the writer records about the one file it stores.
struct ZipFileInfo
{
    std::string name;      // stored as given: bytes, no conversion
    uint16_t dosDate = 0;  // last-write time as FileTimeToDosDateTime gives it
    uint16_t dosTime = 0;
    uint8_t dosAttributes = 0;  // FILE_ATTRIBUTE_* low byte, kept in the external attributes
    uint32_t modified = 0;      // Unix times for the "UT" extra field
    uint32_t accessed = 0;
    uint32_t created = 0;
};

struct ZipEntry
{
    std::string name;
    std::vector<uint8_t> data;
    uint16_t method = 0;  // 0 stored, 8 deflated
    uint16_t dosDate = 0;
    uint16_t dosTime = 0;
    uint8_t dosAttributes = 0;  // low byte of the external attributes
    bool hasModified = false;   // from a "UT" extra field, local header preferred
    bool hasAccessed = false;
    bool hasCreated = false;
    uint32_t modified = 0;
    uint32_t accessed = 0;
    uint32_t created = 0;
};

// The reader refuses entries and archives that would inflate past this.
constexpr uint64_t kZipMaxInflatedSize = uint64_t(1) << 30;

// Trailing bytes tolerated after the end record (the container pads to 8).
constexpr size_t kZipMaxTrailingBytes = 7;

// True when the name ends (any case) in a suffix of an already compressed
// format; the writer then stores the data instead of deflating it.
bool ZipNameWantsStored(const std::string& name);

// Builds a one-entry archive into archive (replacing its contents). Fails on an
// empty or over-long name, data too large for a 32-bit archive, or a zlib error.
bool WriteZip(const ZipFileInfo& info, const uint8_t* data, size_t size, std::vector<uint8_t>& archive,
              std::string* error);

// Reads every entry, in archive order, into entries (replacing its contents).
// Fails with a message on anything damaged or unsupported; entries is then empty.
bool ReadZip(const uint8_t* data, size_t size, std::vector<ZipEntry>& entries, std::string* error);
bool ReadZip(const std::vector<uint8_t>& archive, std::vector<ZipEntry>& entries, std::string* error);
