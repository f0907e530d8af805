#include "tools/xdbtool/WorkFile.h"

#include "store/FileBytes.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifndef _WIN32
namespace {

const char FolderPrefix[] = "xdbtool-";

void RemoveFolder(const std::string& folder)
{
    if (DIR* dir = opendir(folder.c_str()))
    {
        while (struct dirent* entry = readdir(dir))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                unlink((folder + "/" + entry->d_name).c_str());
        closedir(dir);
    }
    rmdir(folder.c_str());
}

// Folders of runs that were killed: nobody holds their lock any more.
void RemoveAbandonedFolders(const std::string& temp)
{
    DIR* dir = opendir(temp.c_str());
    if (!dir)
        return;
    while (struct dirent* entry = readdir(dir))
    {
        if (std::strncmp(entry->d_name, FolderPrefix, sizeof(FolderPrefix) - 1) != 0)
            continue;
        std::string folder = temp + "/" + entry->d_name;
        int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
        if (fd < 0)
            continue;
        struct stat st;
        // Only our own folders, and only once their run's lock is gone.
        if (fstat(fd, &st) == 0 && st.st_uid == geteuid() && flock(fd, LOCK_EX | LOCK_NB) == 0)
            RemoveFolder(folder);
        close(fd);
    }
    closedir(dir);
}

}  // namespace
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
    std::string temp = dir && *dir ? dir : "/tmp";
    RemoveAbandonedFolders(temp);
    std::string pattern = temp + "/" + FolderPrefix + "XXXXXX";
    if (!mkdtemp(&pattern[0]))
        return;
    m_lock = open(pattern.c_str(), O_RDONLY | O_DIRECTORY);
    struct stat held, named;
    // Another run's sweep may take the folder before it is locked: then there is none.
    if (m_lock < 0 || flock(m_lock, LOCK_EX | LOCK_NB) != 0 || fstat(m_lock, &held) != 0 ||
        stat(pattern.c_str(), &named) != 0 || held.st_ino != named.st_ino)
        return;
    m_folder = pattern;
    std::string path = m_folder + "/work.db";
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd >= 0)
    {
        close(fd);
        m_path = path;
    }
#endif
}

CWorkFile::~CWorkFile()
{
#ifdef _WIN32
    if (m_path.empty())
        return;
    SetFileAttributesA(m_path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(m_path.c_str());
    std::remove((m_path + "-journal").c_str());
#else
    // The folder holds the copy, its journal and any file written beside it.
    if (!m_folder.empty())
        RemoveFolder(m_folder);
    if (m_lock >= 0)
        close(m_lock);
#endif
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
