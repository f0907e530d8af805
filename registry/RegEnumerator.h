#pragma once

#include <windows.h>

#include <vector>

// Reads the sub-keys or the values of an open key by index into buffers it keeps, so a
// walk costs one registry call per item. Any answer other than ERROR_SUCCESS or
// ERROR_MORE_DATA ends the walk: some keys answer every index with an error (Wine's
// Perflib\009 answers ERROR_INVALID_HANDLE), and a loop waiting for
// ERROR_NO_MORE_ITEMS would never end there.
class CRegEnumerator
{
public:
    enum Step
    {
        Item,     // Name() (and for values Type() and Data()) hold the item
        TooLong,  // the item does not fit, even after growing: the walk goes on past it
        End,      // no more items, or an error; LastResult() tells which
    };

    // Bytes a name of that many characters needs in the system code page (two bytes a
    // character, as CP949 names take) with its terminator.
    static DWORD NameBytesFor(DWORD chars) { return 2 * chars + 1; }

    // Buffers of nameBytes for names and dataBytes for value data (0: data not read).
    CRegEnumerator(HKEY key, DWORD nameBytes, DWORD dataBytes = 0);

    // How often ERROR_MORE_DATA grows the buffers and asks again before the item is
    // TooLong; 0 keeps the buffers as sized. Eight unless set.
    void SetGrowth(int retries) { m_growth = retries; }

    // Another key with buffers of these sizes; storage is reused.
    void Reset(HKEY key, DWORD nameBytes, DWORD dataBytes);

    Step SubKey(DWORD index);
    Step Value(DWORD index);

    const char* Name() const { return m_name.data(); }
    DWORD NameLength() const { return m_nameLength; }
    DWORD Type() const { return m_type; }
    const unsigned char* Data() const { return m_data.data(); }
    // Bytes of data returned, never more than the buffer holds.
    DWORD DataLength() const { return m_dataLength; }
    LONG LastResult() const { return m_result; }

private:
    bool Grow(int* retries, bool withData, DWORD wantedData);
    void ClearUsed();

    HKEY m_key;
    std::vector<char> m_name;
    std::vector<unsigned char> m_data;
    size_t m_usedName;
    size_t m_usedData;
    DWORD m_nameLength = 0;
    DWORD m_dataLength = 0;
    DWORD m_type = 0;
    LONG m_result = ERROR_SUCCESS;
    int m_growth = 8;
};
