#include "scanner/CureQuarantine.h"

#include "platform/FindFiles.h"
#include "platform/MessageBox.h"

#include <windows.h>

CQuarantine::Result CCureQuarantine::KeepTree(const std::string& folder, int inputNo)
{
    CQuarantine::Result result = CQuarantine::Done;
    ForEachFile(folder, "*", [&](const WIN32_FIND_DATAA& found) {
        std::string path = folder + "\\" + found.cFileName;
        // A link is not followed: the shell deletion does not remove its target's files either.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
            return true;
        CQuarantine::Result one = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                                      ? KeepTree(path, inputNo)
                                      : m_quarantine.Keep(path, inputNo);
        if (result == CQuarantine::Done)
            result = one;
        return true;
    });
    return result;
}

bool CCureQuarantine::BeforeDelete(const std::string& path, int inputNo)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return true;  // nothing there to delete
    CQuarantine::Result result =
        (attributes & FILE_ATTRIBUTE_DIRECTORY) ? KeepTree(path, inputNo) : m_quarantine.Keep(path, inputNo);
    if (result == CQuarantine::Done)
        return true;
    if (m_failureSaid)
        return false;
    m_failureSaid = true;
    std::string text = result == CQuarantine::Damaged
                           ? "격리 보관소의 목록이 손상되어 치료하는 파일의 사본을 보관하지 못합니다.\r\n"
                             "목록은 그대로 두며, 치료는 계속됩니다."
                           : "격리 보관소에 치료하는 파일의 사본을 보관하지 못했습니다.\r\n"
                             "치료는 계속되며, 다음 치료 때 다시 보관을 시도합니다.";
    ShowMessageBox(nullptr, text.c_str(), "ZELKO", MB_OK | MB_ICONINFORMATION);
    return false;
}
