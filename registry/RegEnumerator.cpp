#include "registry/RegEnumerator.h"

#include <algorithm>

namespace {

// The registry's longest value name, 16383 characters, in the system code page.
const size_t MaxNameBytes = 2 * 16383 + 1;

}  // namespace

CRegEnumerator::CRegEnumerator(HKEY key, DWORD nameBytes, DWORD dataBytes)
    : m_key(key), m_name(std::max<DWORD>(nameBytes, 1), 0), m_data(dataBytes, 0), m_usedName(m_name.size()),
      m_usedData(m_data.size())
{
}

void CRegEnumerator::Reset(HKEY key, DWORD nameBytes, DWORD dataBytes)
{
    m_key = key;
    // assign() reuses the storage of earlier keys and clears it as a new buffer would be.
    m_name.assign(std::max<DWORD>(nameBytes, 1), 0);
    m_data.assign(dataBytes, 0);
    m_usedName = 0;
    m_usedData = 0;
}

void CRegEnumerator::ClearUsed()
{
    // Cleared as far as the last item reached: nothing of it can show in the next.
    std::fill(m_name.begin(), m_name.begin() + std::min(m_usedName, m_name.size()), 0);
    std::fill(m_data.begin(), m_data.begin() + std::min(m_usedData, m_data.size()), 0);
}

bool CRegEnumerator::Grow(int* retries, bool withData, DWORD wantedData)
{
    // ERROR_MORE_DATA: the item grew since the caller sized the buffers, or a name needs
    // more bytes than its characters. Grow and ask again, a bounded number of times.
    bool nameCanGrow = m_name.size() < MaxNameBytes;
    if (*retries >= m_growth || !(nameCanGrow || withData))
        return false;
    ++*retries;
    if (nameCanGrow)
        m_name.resize(std::min(m_name.size() * 2 + 64, MaxNameBytes));
    if (withData)
        m_data.resize(std::max<size_t>(m_data.size() * 2, static_cast<size_t>(wantedData) + 1));
    m_usedName = m_name.size();
    m_usedData = m_data.size();
    return true;
}

CRegEnumerator::Step CRegEnumerator::SubKey(DWORD index)
{
    int retries = 0;
    for (;;)
    {
        ClearUsed();
        DWORD size = static_cast<DWORD>(m_name.size());
        m_result = RegEnumKeyExA(m_key, index, m_name.data(), &size, nullptr, nullptr, nullptr, nullptr);
        if (m_result == ERROR_SUCCESS)
        {
            m_nameLength = size;
            m_usedName = static_cast<size_t>(size) + 1;
            return Item;
        }
        if (m_result == ERROR_MORE_DATA && Grow(&retries, false, 0))
            continue;
        m_usedName = m_name.size();
        return m_result == ERROR_MORE_DATA ? TooLong : End;
    }
}

CRegEnumerator::Step CRegEnumerator::Value(DWORD index)
{
    bool withData = !m_data.empty();
    int retries = 0;
    for (;;)
    {
        ClearUsed();
        DWORD nameSize = static_cast<DWORD>(m_name.size());
        DWORD dataSize = static_cast<DWORD>(m_data.size());
        m_type = 0;
        m_result = RegEnumValueA(m_key, index, m_name.data(), &nameSize, nullptr, &m_type,
                                 withData ? m_data.data() : nullptr, withData ? &dataSize : nullptr);
        if (m_result == ERROR_SUCCESS)
        {
            m_nameLength = nameSize;
            m_dataLength = withData ? std::min<DWORD>(dataSize, static_cast<DWORD>(m_data.size())) : 0;
            m_usedName = static_cast<size_t>(nameSize) + 1;
            m_usedData = m_dataLength;
            return Item;
        }
        if (m_result == ERROR_MORE_DATA && Grow(&retries, withData, dataSize))
            continue;
        m_usedName = m_name.size();
        m_usedData = m_data.size();
        return m_result == ERROR_MORE_DATA ? TooLong : End;
    }
}
