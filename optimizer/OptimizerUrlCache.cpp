// Walks the WinINet URL cache and deletes the kinds of entries asked for.
#include "optimizer/Optimizer.h"

#include "platform/UrlCacheFindOwner.h"

#include <windows.h>
#include <wininet.h>

#include <vector>

namespace {

const DWORD InitialEntryBytes = 4096;

}  // namespace

int COptimizer::ClearUrlCache(bool normalEntries, bool cookieEntries, bool historyEntries)
{
    CUrlCacheFindOwner search;
    int result = 1;
    try
    {
        std::vector<unsigned char> buffer(InitialEntryBytes);
        DWORD size = InitialEntryBytes;
        DWORD state = ERROR_INSUFFICIENT_BUFFER;
        bool first = true;
        for (;;)
        {
            if (state == ERROR_INSUFFICIENT_BUFFER)
            {
                buffer.assign(size > InitialEntryBytes ? size : InitialEntryBytes, 0);
                size = static_cast<DWORD>(buffer.size());
                auto* entry = reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(buffer.data());
                entry->dwStructSize = sizeof(INTERNET_CACHE_ENTRY_INFOA);
                if (first)
                {
                    search.Reset(FindFirstUrlCacheEntryA(nullptr, entry, &size));
                    state = search ? ERROR_SUCCESS : GetLastError();
                    // The first call keeps its place only once it has a handle.
                    first = !search && state == ERROR_INSUFFICIENT_BUFFER;
                }
                else
                {
                    state = FindNextUrlCacheEntryA(search.Get(), entry, &size) ? ERROR_SUCCESS : GetLastError();
                }
            }
            else if (state == ERROR_SUCCESS)
            {
                auto* entry = reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(buffer.data());
                DWORD type = entry->CacheEntryType;
                bool remove = (type & COOKIE_CACHE_ENTRY)       ? cookieEntries
                              : (type & URLHISTORY_CACHE_ENTRY) ? historyEntries
                                                                : normalEntries;
                if (remove && entry->lpszSourceUrlName)
                    DeleteUrlCacheEntryA(entry->lpszSourceUrlName);
                size = static_cast<DWORD>(buffer.size());
                state = FindNextUrlCacheEntryA(search.Get(), entry, &size) ? ERROR_SUCCESS : GetLastError();
            }
            else
            {
                result = state == ERROR_NO_MORE_ITEMS ? 0 : 1;
                break;
            }
            if (IsStopRequested())
            {
                result = 1;
                break;
            }
        }
    }
    catch (...)
    {
        result = 1;
    }
    return result;
}
