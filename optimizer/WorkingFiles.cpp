#include "optimizer/WorkingFiles.h"

#include <windows.h>

CWorkingFiles::CWorkingFiles(const std::string& folder, const std::string& regName, const std::string& svcName)
    : m_registry(folder + "\\" + regName), m_services(folder + "\\" + svcName)
{
}

void CWorkingFiles::Drop()
{
    DeleteFileA(m_registry.c_str());
    DeleteFileA(m_services.c_str());
}
