#pragma once

#include <string>

// A fresh, empty temporary file for a working copy, removed when the object dies.
// Natively it lies in a folder of its own in the temporary folder, locked while the
// run lives; a run that finds such a folder unlocked (its run was killed) removes it,
// so a plain copy of a database never stays behind for long.
class CWorkFile
{
public:
    CWorkFile();
    ~CWorkFile();
    CWorkFile(const CWorkFile&) = delete;
    CWorkFile& operator=(const CWorkFile&) = delete;

    bool Ok() const { return !m_path.empty(); }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
#ifndef _WIN32
    std::string m_folder;
    int m_lock = -1;
#endif
};

// False for a missing or unreadable file and for one above MaxWholeFileBytes.
bool ReadWholeFile(const std::string& path, std::string& bytes);
