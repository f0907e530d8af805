#include "store/SealedContainer.h"

#include "platform/FileExists.h"
#include "platform/HandleOwner.h"
#include "platform/MessageBox.h"
#include "store/ContainerCodec.h"
#include "store/FileBytes.h"
#include "store/InstallSettings.h"
#include "store/SealKey.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const char MissingDatabaseText[] = "DataBase 파일이 존재하지 않습니다. 확인하고 다시 시도해 주십시오.";

// Seconds between 1601-01-01 and 1970-01-01.
const unsigned long long UnixEpochInFileTime = 116444736000000000ULL;

uint32_t UnixTime(const FILETIME& ft)
{
    unsigned long long value = (static_cast<unsigned long long>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    if (value < UnixEpochInFileTime)
        return 0;
    return static_cast<uint32_t>((value - UnixEpochInFileTime) / 10000000ULL);
}

FILETIME FileTimeFromUnix(uint32_t seconds)
{
    unsigned long long value = static_cast<unsigned long long>(seconds) * 10000000ULL + UnixEpochInFileTime;
    FILETIME ft;
    ft.dwLowDateTime = static_cast<DWORD>(value & 0xFFFFFFFF);
    ft.dwHighDateTime = static_cast<DWORD>(value >> 32);
    return ft;
}

bool LoadCipher(CBlowfish& cipher)
{
    std::string keyText;
    return CurrentSealKeyText(keyText, nullptr) && MakeSealCipher(keyText, cipher, nullptr);
}

bool ReadPlainFile(const char* path, std::vector<uint8_t>& data, ZipFileInfo& info)
{
    CFileHandleOwner file(
        CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    BY_HANDLE_FILE_INFORMATION about;
    bool ok = GetFileInformationByHandle(file.Get(), &about) && about.nFileSizeHigh == 0 &&
              about.nFileSizeLow <= MaxWholeFileBytes;
    if (ok)
    {
        data.resize(about.nFileSizeLow);
        DWORD got = 0;
        ok = data.empty() ||
             (ReadFile(file.Get(), data.data(), about.nFileSizeLow, &got, nullptr) && got == about.nFileSizeLow);
    }
    file.Reset();
    if (!ok)
        return false;

    char full[MAX_PATH];
    char* filePart = nullptr;
    DWORD len = GetFullPathNameA(path, sizeof(full), full, &filePart);
    info.name = (len > 0 && len < sizeof(full)) ? full : path;
    for (char& c : info.name)
        if (c == '\\')
            c = '/';
    FILETIME local;
    FileTimeToLocalFileTime(&about.ftLastWriteTime, &local);
    WORD dosDate = 0, dosTime = 0;
    FileTimeToDosDateTime(&local, &dosDate, &dosTime);
    info.dosDate = dosDate;
    info.dosTime = dosTime;
    info.dosAttributes = static_cast<uint8_t>(about.dwFileAttributes & 0xFF);
    info.modified = UnixTime(about.ftLastWriteTime);
    info.accessed = UnixTime(about.ftLastAccessTime);
    info.created = UnixTime(about.ftCreationTime);
    return true;
}

bool DecodeContainer(const char* containerPath, std::vector<ZipEntry>& entries)
{
    std::vector<unsigned char> bytes;
    CBlowfish cipher;
    if (!ReadFileBytes(containerPath, bytes) || !LoadCipher(cipher))
        return false;
    return UnsealInPlace(bytes, cipher, entries, nullptr) && !entries.empty();
}

// Writes one extracted entry. The stored attributes are kept without read-only (the
// working copy must stay writable and deletable), plus hidden.
bool WriteEntry(const char* targetPath, const ZipEntry& entry)
{
    DWORD attributes =
        (entry.dosAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE)) |
        FILE_ATTRIBUTE_HIDDEN;
    DWORD old = GetFileAttributesA(targetPath);
    if (old != INVALID_FILE_ATTRIBUTES && (old & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    if (old != INVALID_FILE_ATTRIBUTES)
        SetFileAttributesA(targetPath, FILE_ATTRIBUTE_NORMAL);
    CFileHandleOwner file(CreateFileA(targetPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, attributes, nullptr));
    if (!file)
        return false;
    DWORD wrote = 0;
    bool ok = entry.data.empty() ||
              (WriteFile(file.Get(), entry.data.data(), static_cast<DWORD>(entry.data.size()), &wrote, nullptr) &&
               wrote == entry.data.size());
    if (ok)
    {
        FILETIME modified, accessed, created;
        if (entry.hasModified)
        {
            modified = FileTimeFromUnix(entry.modified);
        }
        else
        {
            FILETIME local;
            DosDateTimeToFileTime(entry.dosDate, entry.dosTime, &local);
            LocalFileTimeToFileTime(&local, &modified);
        }
        accessed = entry.hasAccessed ? FileTimeFromUnix(entry.accessed) : modified;
        created = entry.hasCreated ? FileTimeFromUnix(entry.created) : modified;
        SetFileTime(file.Get(), &created, &accessed, &modified);
    }
    file.Reset();  // closed before a partial copy can be deleted
    if (!ok)
        DeleteFileA(targetPath);  // never leave a partial working copy
    return ok;
}

}  // namespace

bool Seal(const char* plainPath, const char* containerPath)
{
    std::vector<uint8_t> data;
    ZipFileInfo info;
    CBlowfish cipher;
    if (!ReadPlainFile(plainPath, data, info) || !LoadCipher(cipher))
        return false;
    std::vector<uint8_t> container;
    if (!SealPlain(info, data.data(), data.size(), cipher, container, nullptr))
        return false;
    return ReplaceFileBytes(containerPath, container.data(), container.size());
}

bool Unseal(const char* containerPath, const char* targetPath)
{
    if (!FileExists(containerPath))
    {
        ShowMessageBox(nullptr, MissingDatabaseText, "ZELKO", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    std::vector<ZipEntry> entries;
    if (!DecodeContainer(containerPath, entries))
        return true;
    // Each entry replaces the previous one, so the last one is what remains.
    WriteEntry(targetPath, entries.back());
    return true;
}

bool ContainerReadable(const char* containerPath)
{
    std::vector<ZipEntry> entries;
    return FileExists(containerPath) && DecodeContainer(containerPath, entries);
}

bool ReadSealedFileInfo(const char* containerPath, SealedFileInfo& info)
{
    std::vector<ZipEntry> entries;
    if (!FileExists(containerPath) || !DecodeContainer(containerPath, entries))
        return false;
    const ZipEntry& entry = entries.back();
    info.name = entry.name;
    info.size = entry.data.size();
    info.modified = entry.hasModified ? entry.modified : 0;
    info.attributes = entry.dosAttributes;
    return true;
}

bool SealKeyUsable()
{
    CBlowfish cipher;
    return LoadCipher(cipher);
}

bool CommitWorkingCopy(const char*, const char* workingCopy, const char* fileName, const char* newFileName,
                       const char* installDir)
{
    char target[MAX_PATH];
    char fresh[MAX_PATH];
    std::snprintf(target, sizeof(target), "%s\\db\\%s", installDir, fileName);
    std::snprintf(fresh, sizeof(fresh), "%s\\db\\%s", installDir, newFileName);

    // A container that exists but cannot be read holds data we cannot see: keep it.
    bool mayReplace = !FileExists(target) || ContainerReadable(target);
    bool sealed = mayReplace && Seal(workingCopy, fresh) && ContainerReadable(fresh);
    if (!sealed)
    {
        DeleteFileA(fresh);
        DeleteFileA(workingCopy);
        return false;
    }
    DeleteFileA(workingCopy);
    if (MoveFileExA(fresh, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    DeleteFileA(fresh);
    return false;
}
