#pragma once

#include <string>

// A fresh, empty temporary file for a working copy, removed when the object dies.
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
};

// False for a missing or unreadable file and for one above MaxWholeFileBytes.
bool ReadWholeFile(const std::string& path, std::string& bytes);
