#include "tools/xdbtool/WorkFile.h"

#include "store/FileBytes.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdlib>
#include <unistd.h>
#endif

CWorkFile::CWorkFile()
{
#ifdef _WIN32
    char folder[MAX_PATH];
    char name[MAX_PATH];
    DWORD len = GetTempPathA(sizeof(folder), folder);
    if (len > 0 && len < sizeof(folder) && GetTempFileNameA(folder, "xdb", 0, name))
        m_path = name;
#else
    const char* dir = std::getenv("TMPDIR");
    std::string pattern = std::string(dir && *dir ? dir : "/tmp") + "/xdbtool-XXXXXX";
    int fd = mkstemp(&pattern[0]);
    if (fd >= 0)
    {
        close(fd);
        m_path = pattern;
    }
#endif
}

CWorkFile::~CWorkFile()
{
    if (m_path.empty())
        return;
#ifdef _WIN32
    SetFileAttributesA(m_path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(m_path.c_str());
#else
    std::remove(m_path.c_str());
#endif
    std::remove((m_path + "-journal").c_str());
}

bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    std::streamoff size = in.tellg();
    if (size < 0 || static_cast<unsigned long long>(size) > MaxWholeFileBytes)
        return false;
    in.seekg(0);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}
