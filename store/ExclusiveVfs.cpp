#include "store/ExclusiveVfs.h"

#include "platform/HandleOwner.h"

#include <windows.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>

namespace {

// Made in the engine's own buffer when a file opens (placement new) and destroyed when
// it closes, so the handle's owner closes it.
struct ExclusiveFile
{
    sqlite3_file base;
    CFileHandleOwner handle;
    int lock;
};

sqlite3_vfs* g_inner = nullptr;

ExclusiveFile* Self(sqlite3_file* file)
{
    return reinterpret_cast<ExclusiveFile*>(file);
}

bool SeekTo(HANDLE handle, sqlite3_int64 offset)
{
    LONG high = static_cast<LONG>(offset >> 32);
    DWORD low = SetFilePointer(handle, static_cast<LONG>(offset & 0xFFFFFFFF), &high, FILE_BEGIN);
    return !(low == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR);
}

int FileClose(sqlite3_file* file)
{
    Self(file)->~ExclusiveFile();
    return SQLITE_OK;
}

int FileRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    ExclusiveFile* self = Self(file);
    if (!SeekTo(self->handle.Get(), offset))
        return SQLITE_IOERR_READ;
    DWORD got = 0;
    if (!ReadFile(self->handle.Get(), buffer, static_cast<DWORD>(amount), &got, nullptr))
        return SQLITE_IOERR_READ;
    if (got < static_cast<DWORD>(amount))
    {
        std::memset(static_cast<char*>(buffer) + got, 0, amount - got);
        return SQLITE_IOERR_SHORT_READ;
    }
    return SQLITE_OK;
}

int FileWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    ExclusiveFile* self = Self(file);
    if (!SeekTo(self->handle.Get(), offset))
        return SQLITE_IOERR_WRITE;
    const char* data = static_cast<const char*>(buffer);
    while (amount > 0)
    {
        DWORD wrote = 0;
        if (!WriteFile(self->handle.Get(), data, static_cast<DWORD>(amount), &wrote, nullptr) || wrote == 0)
        {
            DWORD error = GetLastError();
            return (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL) ? SQLITE_FULL : SQLITE_IOERR_WRITE;
        }
        data += wrote;
        amount -= static_cast<int>(wrote);
    }
    return SQLITE_OK;
}

int FileTruncate(sqlite3_file* file, sqlite3_int64 size)
{
    ExclusiveFile* self = Self(file);
    if (!SeekTo(self->handle.Get(), size) || !SetEndOfFile(self->handle.Get()))
        return SQLITE_IOERR_TRUNCATE;
    return SQLITE_OK;
}

int FileSync(sqlite3_file* file, int)
{
    return FlushFileBuffers(Self(file)->handle.Get()) ? SQLITE_OK : SQLITE_IOERR_FSYNC;
}

int FileSize(sqlite3_file* file, sqlite3_int64* size)
{
    DWORD high = 0;
    DWORD low = GetFileSize(Self(file)->handle.Get(), &high);
    if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR)
        return SQLITE_IOERR_FSTAT;
    *size = (static_cast<sqlite3_int64>(high) << 32) | low;
    return SQLITE_OK;
}

// The file is held without sharing, so no other connection can contend for it:
// locks only record the level the engine asked for.
int FileLock(sqlite3_file* file, int level)
{
    ExclusiveFile* self = Self(file);
    self->lock = std::max(self->lock, level);
    return SQLITE_OK;
}

int FileUnlock(sqlite3_file* file, int level)
{
    ExclusiveFile* self = Self(file);
    self->lock = std::min(self->lock, level);
    return SQLITE_OK;
}

int FileCheckReservedLock(sqlite3_file*, int* result)
{
    *result = 0;
    return SQLITE_OK;
}

int FileControl(sqlite3_file*, int, void*)
{
    return SQLITE_NOTFOUND;
}

int FileSectorSize(sqlite3_file*)
{
    return 512;
}

int FileDeviceCharacteristics(sqlite3_file*)
{
    return 0;
}

const sqlite3_io_methods g_fileMethods = {
    1,
    FileClose,
    FileRead,
    FileWrite,
    FileTruncate,
    FileSync,
    FileSize,
    FileLock,
    FileUnlock,
    FileCheckReservedLock,
    FileControl,
    FileSectorSize,
    FileDeviceCharacteristics,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

HANDLE OpenExclusive(const char* name, DWORD access, DWORD disposition, DWORD flags)
{
    return CreateFileA(name, access, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL | flags, nullptr);
}

int VfsOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    // Temporary files have no name: the engine's own layer makes them ("sqlite_" names).
    if (!name || !(flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_MAIN_JOURNAL)))
        return g_inner->xOpen(g_inner, name, file, flags, outFlags);

    // A failed open leaves no methods, so the engine does not close it.
    std::memset(file, 0, sizeof(*file));

    const bool deleteOnClose = vfs->pAppData != nullptr && (flags & SQLITE_OPEN_MAIN_DB);
    const DWORD extra = deleteOnClose ? FILE_FLAG_DELETE_ON_CLOSE : 0;
    const DWORD disposition = (flags & SQLITE_OPEN_CREATE) ? OPEN_ALWAYS : OPEN_EXISTING;
    int opened = flags;
    CFileHandleOwner handle;
    if (flags & SQLITE_OPEN_READWRITE)
        handle.Reset(OpenExclusive(name, GENERIC_READ | GENERIC_WRITE, disposition, extra));
    if (!handle)
    {
        handle.Reset(OpenExclusive(name, GENERIC_READ, OPEN_EXISTING, extra));
        opened = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    if (!handle)
        return SQLITE_CANTOPEN;

    ExclusiveFile* self = new (file) ExclusiveFile();
    self->handle = std::move(handle);
    self->base.pMethods = &g_fileMethods;
    if (outFlags)
        *outFlags = opened;
    return SQLITE_OK;
}

int VfsDelete(sqlite3_vfs*, const char* name, int)
{
    if (DeleteFileA(name))
        return SQLITE_OK;
    DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
        return SQLITE_IOERR_DELETE_NOENT;
    return SQLITE_IOERR_DELETE;
}

int VfsAccess(sqlite3_vfs*, const char* name, int kind, int* result)
{
    DWORD attributes = GetFileAttributesA(name);
    bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (kind == SQLITE_ACCESS_READWRITE)
        *result = exists && !(attributes & FILE_ATTRIBUTE_READONLY);
    else
        *result = exists;
    return SQLITE_OK;
}

int VfsFullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    char* filePart = nullptr;
    DWORD len = GetFullPathNameA(name, static_cast<DWORD>(size), out, &filePart);
    if (len == 0 || len >= static_cast<DWORD>(size))
        return SQLITE_CANTOPEN_FULLPATH;
    return SQLITE_OK;
}

void* VfsDlOpen(sqlite3_vfs*, const char*)
{
    return nullptr;
}
void VfsDlError(sqlite3_vfs*, int size, char* out)
{
    if (size > 0)
        out[0] = '\0';
}
void (*VfsDlSym(sqlite3_vfs*, void*, const char*))(void)
{
    return nullptr;
}
void VfsDlClose(sqlite3_vfs*, void*) {}
int VfsRandomness(sqlite3_vfs*, int size, char* out)
{
    return g_inner->xRandomness(g_inner, size, out);
}
int VfsSleep(sqlite3_vfs*, int microseconds)
{
    return g_inner->xSleep(g_inner, microseconds);
}
int VfsCurrentTime(sqlite3_vfs*, double* now)
{
    return g_inner->xCurrentTime(g_inner, now);
}
int VfsGetLastError(sqlite3_vfs*, int size, char* out)
{
    return g_inner->xGetLastError(g_inner, size, out);
}
int VfsCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* now)
{
    return g_inner->xCurrentTimeInt64(g_inner, now);
}

sqlite3_vfs MakeVfs(const char* name, void* deleteOnClose)
{
    sqlite3_vfs vfs = {};
    vfs.iVersion = 2;
    vfs.szOsFile = std::max<int>(sizeof(ExclusiveFile), g_inner->szOsFile);
    vfs.mxPathname = MAX_PATH;
    vfs.zName = name;
    vfs.pAppData = deleteOnClose;
    vfs.xOpen = VfsOpen;
    vfs.xDelete = VfsDelete;
    vfs.xAccess = VfsAccess;
    vfs.xFullPathname = VfsFullPathname;
    vfs.xDlOpen = VfsDlOpen;
    vfs.xDlError = VfsDlError;
    vfs.xDlSym = VfsDlSym;
    vfs.xDlClose = VfsDlClose;
    vfs.xRandomness = VfsRandomness;
    vfs.xSleep = VfsSleep;
    vfs.xCurrentTime = VfsCurrentTime;
    vfs.xGetLastError = VfsGetLastError;
    vfs.xCurrentTimeInt64 = VfsCurrentTimeInt64;
    return vfs;
}

sqlite3_vfs g_plain;
sqlite3_vfs g_deleteOnClose;
std::once_flag g_registered;
int g_marker;

}  // namespace

const char* ExclusiveVfsName(bool deleteOnClose)
{
    std::call_once(g_registered, [] {
        sqlite3_initialize();
        g_inner = sqlite3_vfs_find(nullptr);
        g_plain = MakeVfs("kwz-exclusive", nullptr);
        g_deleteOnClose = MakeVfs("kwz-exclusive-doc", &g_marker);
        sqlite3_vfs_register(&g_plain, 0);
        sqlite3_vfs_register(&g_deleteOnClose, 0);
    });
    return deleteOnClose ? g_deleteOnClose.zName : g_plain.zName;
}
