#include "startup/FileVersionInfo.h"

#include "startup/TranslationChoice.h"
#include "startup/VersionBlockWalker.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

namespace {

bool WideToAnsi(const std::u16string& key, std::string& out)
{
    out.clear();
    if (key.empty())
        return true;
    const wchar_t* wide = reinterpret_cast<const wchar_t*>(key.c_str());
    int size = WideCharToMultiByte(CP_ACP, 0, wide, static_cast<int>(key.size()), nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return false;
    out.resize(size);
    return WideCharToMultiByte(CP_ACP, 0, wide, static_cast<int>(key.size()), &out[0], size, nullptr, nullptr) == size;
}

}  // namespace

CFileVersionInfo::CFileVersionInfo(const std::string& path) : m_path(path)
{
    if (m_path.empty())
    {
        char module[520] = {};
        GetModuleFileNameA(nullptr, module, sizeof(module) - 1);
        m_path = module;
    }
}

bool CFileVersionInfo::Load()
{
    struct _stat64 status;
    m_modified = _stat64(m_path.c_str(), &status) == 0 ? static_cast<time_t>(status.st_mtime) : 0;
    if (m_modified == 0)
        return false;

    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(m_path.c_str(), &ignored);
    if (size == 0)
        return false;
    m_block.assign(size + 1, 0);
    if (!GetFileVersionInfoA(m_path.c_str(), 0, size, m_block.data()))
    {
        m_block.clear();
        return false;
    }

    void* fixed = nullptr;
    UINT fixedSize = 0;
    if (!VerQueryValueA(m_block.data(), "\\", &fixed, &fixedSize) || !fixed || fixedSize < sizeof(m_fixed))
        return false;
    std::memcpy(m_fixed, fixed, sizeof(m_fixed));

    // Words 2 and 3 hold the file version, 4 and 5 the product version; then mask,
    // flags, operating system, type and subtype.
    m_fileVersion[0] = HIWORD(m_fixed[2]);
    m_fileVersion[1] = LOWORD(m_fixed[2]);
    m_fileVersion[2] = HIWORD(m_fixed[3]);
    m_fileVersion[3] = LOWORD(m_fixed[3]);
    m_productVersion[0] = HIWORD(m_fixed[4]);
    m_productVersion[1] = LOWORD(m_fixed[4]);
    m_productVersion[2] = HIWORD(m_fixed[5]);
    m_productVersion[3] = LOWORD(m_fixed[5]);
    m_flags = m_fixed[7];
    m_os = m_fixed[8];
    m_type = m_fixed[9];
    m_subtype = m_fixed[10];

    SelectTranslation();
    QueryString("CompanyName", m_companyName);
    QueryString("FileDescription", m_fileDescription);
    QueryString("LegalCopyright", m_legalCopyright);
    QueryString("ProductName", m_productName);
    return true;
}

void CFileVersionInfo::SelectTranslation()
{
    m_translation = 0;
    void* data = nullptr;
    UINT size = 0;
    if (VerQueryValueA(m_block.data(), "\\VarFileInfo\\Translation", &data, &size) && data)
    {
        std::vector<uint32_t> entries(size / 4);
        if (!entries.empty())
            std::memcpy(entries.data(), data, entries.size() * 4);
        int chosen = ChooseTranslation(entries, GetUserDefaultLangID());
        if (chosen >= 0)
            m_translation = entries[chosen];
    }
    m_translationKey = TranslationKey(m_translation);

    if (!Has("FileVersion") || !Has("FileDescription"))
    {
        // The array may name a table the file does not have: read the one it has.
        // The walk sees only the bytes fetched, not the spare zero byte.
        std::string key = FirstStringTableKey(m_block.data(), m_block.size() - 1, WideToAnsi);
        m_translation = TranslationFromKey(key);
        m_translationKey = TranslationKey(m_translation);
    }
}

bool CFileVersionInfo::Has(const char* name)
{
    std::string ignored;
    return QueryString(name, ignored);
}

bool CFileVersionInfo::QueryString(const char* name, std::string& out)
{
    out.clear();
    if (m_block.empty())
        return false;
    char query[128];
    std::snprintf(query, sizeof(query), "\\StringFileInfo\\%s\\%s", m_translationKey.c_str(), name);
    void* text = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(m_block.data(), query, &text, &length))
        return false;
    if (text)
        out = static_cast<const char*>(text);
    return true;
}

bool CFileVersionInfo::GetFileVersion(std::string& out) const
{
    char text[32];
    std::snprintf(text, sizeof(text), "%u.%u.%u.%u", m_fileVersion[0], m_fileVersion[1], m_fileVersion[2],
                  m_fileVersion[3]);
    out = text;
    return true;
}

bool CFileVersionInfo::GetCompanyName(std::string& out) const
{
    out = m_companyName;
    return true;
}

bool CFileVersionInfo::GetFileDescription(std::string& out) const
{
    out = m_fileDescription;
    return true;
}

bool CFileVersionInfo::GetLegalCopyright(std::string& out) const
{
    out = m_legalCopyright;
    return true;
}

bool CFileVersionInfo::GetProductName(std::string& out) const
{
    out = m_productName;
    return true;
}
