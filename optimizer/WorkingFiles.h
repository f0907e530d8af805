#pragma once

#include <string>

// The plain working copies of one backup pair (registry export and service list) in
// the working folder. They hold the state of the machine in plain text, so they never
// outlive the backup or restore that made them: deleted on every path out.
class CWorkingFiles
{
public:
    CWorkingFiles(const std::string& folder, const std::string& regName, const std::string& svcName);
    CWorkingFiles(const CWorkingFiles&) = delete;
    CWorkingFiles& operator=(const CWorkingFiles&) = delete;
    ~CWorkingFiles() { Drop(); }

    const std::string& Registry() const { return m_registry; }
    const std::string& Services() const { return m_services; }

    // Deletes both now (a missing file is no error); the destructor does it again.
    void Drop();

private:
    std::string m_registry;
    std::string m_services;
};
