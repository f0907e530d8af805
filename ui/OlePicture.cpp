#include "ui/OlePicture.h"

#include "ui/GlobalMemory.h"

#include <cstring>

HRESULT LoadOlePicture(const void* bytes, DWORD size, IPicture** out)
{
    *out = nullptr;
    CGlobalMemoryOwner block(GlobalAlloc(GMEM_MOVEABLE, size));
    if (!block)
        return E_OUTOFMEMORY;
    void* data = GlobalLock(block.Get());
    if (!data)
        return E_OUTOFMEMORY;
    std::memcpy(data, bytes, size);
    GlobalUnlock(block.Get());

    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(block.Get(), TRUE, &stream)) || !stream)
        return STG_E_INVALIDHANDLE;
    block.Release();  // the stream frees it now
    HRESULT hr = OleLoadPicture(stream, static_cast<LONG>(size), FALSE, IID_IPicture, reinterpret_cast<void**>(out));
    stream->Release();
    if (FAILED(hr))
        *out = nullptr;
    else if (!*out)
        hr = E_FAIL;
    return hr;
}

const void* LockResourceBytes(HMODULE module, int id, const char* type, DWORD* size, ResourceFailure* failure)
{
    *size = 0;
    *failure = ResourceFailure::None;
    if (!module)
        module = GetModuleHandleA(nullptr);
    HRSRC info = FindResourceA(module, MAKEINTRESOURCEA(id), type);
    if (!info)
    {
        *failure = ResourceFailure::NotFound;
        return nullptr;
    }
    HGLOBAL loaded = LoadResource(module, info);
    if (!loaded)
    {
        *failure = ResourceFailure::NotLoaded;
        return nullptr;
    }
    const void* bytes = LockResource(loaded);
    if (!bytes)
    {
        *failure = ResourceFailure::NotLocked;
        return nullptr;
    }
    *size = SizeofResource(module, info);
    if (*size == 0)
    {
        *failure = ResourceFailure::Empty;
        return nullptr;
    }
    return bytes;
}

int HimetricToPixels(long himetric, int pixelsPerInch)
{
    return MulDiv(static_cast<int>(himetric), pixelsPerInch, 2540);
}
