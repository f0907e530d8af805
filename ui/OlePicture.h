#pragma once

#include <windows.h>
#include <ole2.h>
#include <olectl.h>

// An OLE picture made from image bytes (GIF here) through a stream over a movable
// global block. S_OK with *out set, or the failing step's result:
// E_OUTOFMEMORY when the block cannot be allocated, STG_E_INVALIDHANDLE when no stream
// can be made, or what OleLoadPicture answered.
HRESULT LoadOlePicture(const void* bytes, DWORD size, IPicture** out);

// The bytes of a resource of the module (null: the executable); null when absent.
// notFound/notLoaded/notLocked tell which step failed.
enum class ResourceFailure
{
    None,
    NotFound,
    NotLoaded,
    NotLocked,
    Empty
};
const void* LockResourceBytes(HMODULE module, int id, const char* type, DWORD* size, ResourceFailure* failure);

// HIMETRIC extent to pixels at the given logical resolution (MulDiv rounding).
int HimetricToPixels(long himetric, int pixelsPerInch);
