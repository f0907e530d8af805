/*
 * Keeps an in-memory copy of one key's values. Open records the root and path and empties the
 * cache when the path changes; Refresh reads the key's REG_SZ, REG_BINARY, REG_DWORD and
 * REG_MULTI_SZ values into CCachedRegValue objects that Value finds or creates; DeleteKey removes
 * the key. Every open carries the chosen view's flag, and Refresh and DeleteKey leave no handle
 * open.
 */
#include "scanner/CachedRegKey.h"

#include "registry/RegEnumerator.h"
#include "scanner/CachedRegValue.h"
#include "scanner/RegValueText.h"

#include <mbstring.h>

#include <algorithm>

namespace {

const DWORD DataBufferSize = 2048;
// Name buffers are never smaller than this, even when the key reports only short names.
const DWORD MinNameBuffer = 260;
// Sub-key names hold at most 255 characters; a CP949 character takes up to two bytes.
const DWORD SubKeyNameBuffer = 2 * 255 + 2;

bool SameText(const std::string& a, const std::string& b)
{
    // A case-insensitive comparison that is aware of double-byte characters in the current
    // multibyte code page.
    return _mbsicmp(reinterpret_cast<const unsigned char*>(a.c_str()),
                    reinterpret_cast<const unsigned char*>(b.c_str())) == 0;
}

// Removes sub below parent with everything beneath it, in the given view. A child that
// cannot be removed ends the walk, so the loop over index 0 never sees the same child
// twice; the key itself goes only when the walk ended on "no more items".
bool DeleteTree(HKEY parent, const char* sub, ERegView view)
{
    if (!parent || !sub || !*sub)
        return false;
    CRegKeyHolder key;
    if (key.Open(parent, sub, KEY_WRITE | KEY_ENUMERATE_SUB_KEYS | RegistryViewFlag(view)) != ERROR_SUCCESS)
        return false;
    CRegEnumerator children(key.Get(), SubKeyNameBuffer);
    // With growth off, a name longer than the buffer is TooLong, which ends the walk and keeps the
    // key.
    children.SetGrowth(0);
    bool childrenGone = false;
    for (;;)
    {
        CRegEnumerator::Step step = children.SubKey(0);
        if (step == CRegEnumerator::End && children.LastResult() == ERROR_NO_MORE_ITEMS)
        {
            childrenGone = true;
            break;
        }
        if (step != CRegEnumerator::Item || !DeleteTree(key.Get(), children.Name(), view))
            break;
    }
    // The handle is closed before the key itself is deleted, so this walk holds no handle on it.
    key.Close();
    return childrenGone && DeleteRegistryKeyInView(parent, sub, view) == ERROR_SUCCESS;
}

bool IsNtPlatform()
{
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof(info);
    // A failed version query counts as NT, which selects the recursive delete.
    return !GetVersionExA(&info) || info.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

}  // namespace

CCachedRegKey::CCachedRegKey() : m_root(nullptr) {}

// Out of line: the values' class is complete only here.
CCachedRegKey::~CCachedRegKey() = default;

void CCachedRegKey::SetView(ERegView view)
{
    m_view = view;
    m_viewFlag = RegistryViewFlag(view);
}

bool CCachedRegKey::Open(const std::string& path, HKEY root, REGSAM access, bool reopen)
{
    // A reopen keeps the cached values, path and root, opens the key with the caller's access and
    // does not refresh.
    if (!reopen)
    {
        if (m_path.empty())
        {
            m_path = path;
        }
        else if (!SameText(m_path, path))
        {
            // A different path, compared ignoring case, invalidates every cached value.
            m_values.clear();
            m_path = path;
        }
        m_root = root;
    }
    m_handle.Close();
    REGSAM wanted = reopen ? access : (KEY_QUERY_VALUE | KEY_CREATE_SUB_KEY);
    if (m_handle.Open(root, path.c_str(), wanted | m_viewFlag) != ERROR_SUCCESS)
        return false;
    if (reopen)
        return true;
    return Refresh();
}

CCachedRegValue& CCachedRegKey::Value(const std::string& name)
{
    // The search runs newest first, and a name that is not found is appended. The objects live
    // behind unique_ptr, so returned references stay valid when the vector grows.
    for (auto it = m_values.rbegin(); it != m_values.rend(); ++it)
        if (SameText((*it)->Name(), name))
            return **it;
    m_values.push_back(std::make_unique<CCachedRegValue>(this, name));
    return *m_values.back();
}

bool CCachedRegKey::Refresh()
{
    // Without a held handle, the key is opened read-only from the recorded root and path; a
    // failure is caught by the check below.
    if (!m_handle)
        m_handle.Open(m_root, m_path.c_str(), KEY_QUERY_VALUE | m_viewFlag);
    DWORD count = 0;
    DWORD longestName = 0;
    if (!m_handle || RegQueryInfoKeyA(m_handle.Get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count,
                                      &longestName, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
    {
        m_handle.Close();
        return false;
    }
    // Data beyond the buffer leaves that value out of the cache.
    CRegEnumerator values(m_handle.Get(), std::max<DWORD>(MinNameBuffer, CRegEnumerator::NameBytesFor(longestName)),
                          DataBufferSize);
    values.SetGrowth(0);
    for (DWORD index = 0; index < count; ++index)
    {
        CRegEnumerator::Step step = values.Value(index);
        if (step == CRegEnumerator::TooLong)
            continue;
        if (step == CRegEnumerator::End)
            break;
        std::string valueName(values.Name(), values.NameLength());
        const uint8_t* data = values.Data();
        DWORD dataLen = values.DataLength();
        DWORD type = values.Type();
        switch (type)
        {
        case REG_SZ: {
            std::string text = StoredText(data, dataLen);
            if (text.size() <= ValueTextCapacity - 1)
                Value(valueName).StoreText(text);
            break;
        }
        case REG_BINARY:
            Value(valueName).StoreBytes(data, dataLen);
            break;
        case REG_DWORD:
            // The number is assembled little-endian from the first four bytes; for example, 01 02
            // 00 00 gives 513. Shorter data is left out.
            if (dataLen >= 4)
                Value(valueName).StoreNumber(static_cast<uint32_t>(data[0]) | (static_cast<uint32_t>(data[1]) << 8) |
                                             (static_cast<uint32_t>(data[2]) << 16) |
                                             (static_cast<uint32_t>(data[3]) << 24));
            break;
        case REG_MULTI_SZ:
            Value(valueName).StoreTextList(SplitTextList(data, dataLen));
            break;
        default:
            break;  // REG_EXPAND_SZ and the rest are never matched
        }
    }
    m_handle.Close();
    return true;
}

bool CCachedRegKey::DeleteKey()
{
    m_handle.Close();
    if (m_path.empty())
        return false;
    // On NT, RegDeleteKeyA fails on a key that has sub-keys, so the tree is removed bottom-up in
    // the chosen view; elsewhere the plain call runs without a view flag.
    if (IsNtPlatform())
        return DeleteTree(m_root, m_path.c_str(), m_view);
    return RegDeleteKeyA(m_root, m_path.c_str()) == ERROR_SUCCESS;
}

CRegKeyHolder CCachedRegKey::OpenForAccess(REGSAM access) const
{
    CRegKeyHolder key;
    // Opens unless both path and root are empty; a failed open returns an empty holder, which the
    // caller must test.
    if (!m_path.empty() || m_root)
        key.Open(m_root, m_path.c_str(), access | m_viewFlag);
    // The holder is moved out, so the caller owns the handle and closes it.
    return key;
}
