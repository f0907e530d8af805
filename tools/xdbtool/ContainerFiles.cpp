#include "tools/xdbtool/ContainerFiles.h"

#include "store/ContainerCodec.h"
#include "store/SealKey.h"
#include "tools/xdbtool/WorkFile.h"

#include <cstdio>
#include <vector>

#ifdef _WIN32
#include "store/FileBytes.h"
#include "store/InstallSettings.h"
#include "store/SealedContainer.h"
#else
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <time.h>
#endif

namespace {

// Reads and deciphers a container with the given key; the entries on success.
bool DecodeWithKey(const std::string& containerPath, const std::string& keyText, std::vector<ZipEntry>& entries,
                   std::string& error)
{
    CBlowfish cipher;
    if (!MakeSealCipher(keyText, cipher, &error))
        return false;
    std::string bytes;
    if (!ReadWholeFile(containerPath, bytes))
    {
        error = "no such container: " + containerPath;
        return false;
    }
    std::vector<uint8_t> buffer(bytes.begin(), bytes.end());
    if (!UnsealInPlace(buffer, cipher, entries, &error) || entries.empty())
    {
        error = containerPath + " is not a sealed container for this key (" + error + ")";
        return false;
    }
    return true;
}

}  // namespace

bool IsContainerForKey(const std::string& path, const std::string& keyText)
{
    std::vector<ZipEntry> entries;
    std::string error;
    return DecodeWithKey(path, keyText, entries, error);
}

bool IsPlainDatabase(const std::string& path)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return false;
    // The engine's file header is fifteen spaces and a zero.
    static const char header[] = "               ";
    return bytes.empty() || (bytes.size() >= 16 && bytes.compare(0, 16, std::string(header, 16)) == 0);
}

#ifdef _WIN32

bool SealFile(const std::string& plainPath, const std::string& containerPath, const std::string& keyText,
              std::string& error)
{
    CBlowfish cipher;
    if (!MakeSealCipher(keyText, cipher, &error))
        return false;
    SetSealKeyTextOverride(keyText.c_str());
    bool ok = Seal(plainPath.c_str(), containerPath.c_str());
    SetSealKeyTextOverride(nullptr);
    if (!ok)
        error = "cannot seal " + plainPath + " into " + containerPath;
    return ok;
}

// The entry's bytes go beside the target and are moved over it in one step, with no
// attribute of the stored entry: a plain copy for the tool's user, never hidden.
bool UnsealFile(const std::string& containerPath, const std::string& plainPath, const std::string& keyText,
                std::string& error)
{
    std::vector<ZipEntry> entries;
    if (!DecodeWithKey(containerPath, keyText, entries, error))
        return false;
    const std::vector<uint8_t>& data = entries.back().data;
    if (!ReplaceFileBytes(plainPath.c_str(), data.data(), data.size()))
    {
        error = "cannot write " + plainPath;
        return false;
    }
    return true;
}

#else

namespace {

bool WriteAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error)
{
    std::string temp = path + ".tmp-XXXXXX";
    int fd = mkstemp(&temp[0]);
    if (fd < 0)
    {
        error = "cannot create a file beside " + path;
        return false;
    }
    fchmod(fd, 0644);  // mkstemp makes files only their owner may read
    FILE* out = fdopen(fd, "wb");
    bool ok = out && (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size());
    ok = out && std::fclose(out) == 0 && ok;
    if (ok)
        ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok)
    {
        std::remove(temp.c_str());
        error = "cannot write " + path;
    }
    return ok;
}

uint16_t DosDate(const struct tm& t)
{
    int year = t.tm_year + 1900 < 1980 ? 0 : t.tm_year + 1900 - 1980;
    return static_cast<uint16_t>((year << 9) | ((t.tm_mon + 1) << 5) | t.tm_mday);
}

uint16_t DosTime(const struct tm& t)
{
    return static_cast<uint16_t>((t.tm_hour << 11) | (t.tm_min << 5) | (t.tm_sec / 2));
}

}  // namespace

bool SealFile(const std::string& plainPath, const std::string& containerPath, const std::string& keyText,
              std::string& error)
{
    CBlowfish cipher;
    if (!MakeSealCipher(keyText, cipher, &error))
        return false;
    std::string bytes;
    struct stat st;
    if (!ReadWholeFile(plainPath, bytes) || stat(plainPath.c_str(), &st) != 0)
    {
        error = "cannot read " + plainPath;
        return false;
    }
    ZipFileInfo info;
    char* full = realpath(plainPath.c_str(), nullptr);
    info.name = full ? full : plainPath;
    std::free(full);
    struct tm local;
    localtime_r(&st.st_mtime, &local);
    info.dosDate = DosDate(local);
    info.dosTime = DosTime(local);
    info.dosAttributes = 0x20;  // archive
    info.modified = static_cast<uint32_t>(st.st_mtime);
    info.accessed = static_cast<uint32_t>(st.st_atime);
    info.created = static_cast<uint32_t>(st.st_ctime);
    std::vector<uint8_t> container;
    if (!SealPlain(info, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), cipher, container, &error))
        return false;
    return WriteAtomically(containerPath, container, error);
}

bool UnsealFile(const std::string& containerPath, const std::string& plainPath, const std::string& keyText,
                std::string& error)
{
    std::vector<ZipEntry> entries;
    if (!DecodeWithKey(containerPath, keyText, entries, error))
        return false;
    return WriteAtomically(plainPath, entries.back().data, error);
}

#endif
