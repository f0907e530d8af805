// Registry patterns of one signature item: the key rule, the value rule and the
// class rule, with the removal of what matched in cure mode.
#include "scanner/MalwareScanner.h"

#include "registry/RootKeyFromName.h"
#include "scanner/CachedRegValue.h"
#include "scanner/PathText.h"
#include "scanner/ProcessTermination.h"
#include "scanner/RowText.h"
#include "store/DbConnection.h"

#include <string>

namespace {

const REGSAM QueryAndSet = KEY_QUERY_VALUE | KEY_SET_VALUE;

bool Deleted(const std::string& path)
{
    return DeleteFileA(path.c_str()) != FALSE;
}

}  // namespace

int CMalwareScanner::MatchRegistryPatterns(CDbConnection& db, int n, bool cure)
{
    int result = 0;
    std::string sql = "select reg_root, reg_subpath, pattern_no, reg_name, reg_value, windir_flag, windir_flag2 "
                      "from spyware_pattern where input_no="
                      + std::to_string(n) + ";";
    std::string subPath, valueName, expected;
    subPath.reserve(100);
    valueName.reserve(100);
    expected.reserve(100);
    for (CDbQuery row = db.ExecuteQuery(sql.c_str()); !row.IsEof(); row.NextRow())
    {
        subPath.clear();
        valueName.clear();
        expected.clear();

        // Only the four roots that have a cache are scanned; CacheFor refuses the others.
        HKEY root = RootKeyFromName(RowText(row, 0));
        KeyCache* cache = root ? CacheFor(root) : nullptr;
        if (!cache)
            continue;

        std::string rowPath = RowText(row, 1);
        subPath = rowPath;
        bool classRule = subPath.find("clsid\\") != std::string::npos;
        if (classRule)
            subPath += "\\InprocServer32";

        auto cached = cache->find(subPath);
        if (cached == cache->end())
        {
            auto key = std::make_unique<CCachedRegKey>();
            if (!key->Open(subPath, root, QueryAndSet, false))
                key.reset();  // absent for the rest of the pass
            cached = cache->emplace(subPath, std::move(key)).first;
        }
        CCachedRegKey* key = cached->second.get();
        if (!key)
            continue;

        if (!row.IsFieldNull(3))
            valueName = RegistryPrefix(m_folders, RowText(row, 5)) + RowText(row, 3);
        if (!row.IsFieldNull(4))
            expected = RegistryPrefix(m_folders, RowText(row, 6)) + RowText(row, 4);

        bool removed = true;  // scan mode counts a present key
        if (classRule)
        {
            if (cure)
            {
                std::string library = key->Value("").DefaultText();
                if (UnregisterAndDeleteDll(library) != 0)
                    result = -1;
                key->Open(rowPath, root, QueryAndSet, false);
                removed = key->DeleteKey();
            }
        }
        else if (valueName.empty() && expected.empty())
        {
            if (cure)
                removed = key->DeleteKey();
        }
        else
        {
            CCachedRegValue& value = key->Value(valueName);
            if (!value.Exists())
                continue;
            if (!expected.empty() && value.Text() != expected)
                continue;
            if (!cure)
                return 1;
            // Counted like a key: only a deletion that really happened.
            removed = value.Delete();
        }

        // A key or value counts only when it was really removed, so a failed cure is not hidden.
        if (result < 0 || !removed)
            continue;
        ++result;
        if (!cure)
            break;
    }
    return result;
}

int CMalwareScanner::UnregisterAndDeleteDll(const std::string& registered)
{
    // A bare name would go through the library search order: only the Windows and
    // System folders are looked at, as the not-found branch below does.
    std::string path = registered;
    if (!IsAbsolutePath(path))
    {
        path.clear();
        if (!registered.empty() && registered.find_first_of("/\\:") == std::string::npos)
        {
            for (const std::string* folder : {&m_folders.windows, &m_folders.system})
            {
                std::string candidate = *folder + "/" + registered;
                if (!folder->empty() && GetFileAttributesA(candidate.c_str()) != INVALID_FILE_ATTRIBUTES)
                {
                    path = candidate;
                    break;
                }
            }
        }
        if (path.empty())
            return -1;
    }
    if (IsProtectedSystemFile(LastPathComponent(path)))
        return -1;

    HMODULE library = LoadLibraryA(path.c_str());
    if (!library)
        return -1;
    using UnregisterFn = HRESULT(STDAPICALLTYPE*)();
    auto unregister = reinterpret_cast<UnregisterFn>(
        reinterpret_cast<void*>(GetProcAddress(library, "DllUnregisterServer")));
    if (!unregister)
    {
        FreeLibrary(library);
        return -2;
    }
    if (unregister() < 0)
    {
        FreeLibrary(library);
        return -3;
    }
    FreeLibrary(library);

    bool retried = false;
    for (;;)
    {
        if (Deleted(path))
            return 0;
        DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND)
        {
            bool belowWindows = Deleted(m_folders.windows + "/" + path);
            bool belowSystem = belowWindows && Deleted(m_folders.system + "/" + path);
            return belowSystem ? -5 : -4;
        }
        if ((error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION) && !retried && TerminateByModule(path))
        {
            // One retry after the processes holding it have ended.
            retried = true;
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            continue;
        }
        return -5;
    }
}
