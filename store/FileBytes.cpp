#include "store/FileBytes.h"

#include "platform/Clock.h"
#include "platform/HandleOwner.h"
#include "store/ReplacementTempName.h"

#include <windows.h>

#include <string>

bool ReadFileBytes(const char* path, std::vector<unsigned char>& bytes)
{
    CFileHandleOwner file(
        CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    DWORD high = 0;
    DWORD size = GetFileSize(file.Get(), &high);
    bool ok = size != INVALID_FILE_SIZE && high == 0 && size <= MaxWholeFileBytes;
    if (ok)
    {
        bytes.resize(size);
        DWORD got = 0;
        ok = size == 0 || (ReadFile(file.Get(), bytes.data(), size, &got, nullptr) && got == size);
    }
    if (!ok)
        bytes.clear();
    return ok;
}

bool ReplaceFileBytes(const char* path, const unsigned char* data, size_t size)
{
    std::string temp;
    CFileHandleOwner file;
    // A fresh name beside the destination; CREATE_NEW never reuses a file in use.
    for (unsigned attempt = 0; attempt < 100 && !file; ++attempt)
    {
        temp = ReplacementTempName(path, TickCountNow(), attempt);
        file.Reset(CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file && GetLastError() != ERROR_FILE_EXISTS)
            return false;
    }
    if (!file)
        return false;
    DWORD wrote = 0;
    bool ok = size == 0 || (WriteFile(file.Get(), data, static_cast<DWORD>(size), &wrote, nullptr) && wrote == size);
    ok = FlushFileBuffers(file.Get()) && ok;
    file.Reset();  // closed before it moves over the destination
    if (ok)
        ok = MoveFileExA(temp.c_str(), path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!ok)
        DeleteFileA(temp.c_str());
    return ok;
}
