#include "scanner/CureQuarantine.h"

#include "platform/FindFiles.h"
#include "platform/MessageBox.h"

#include <windows.h>

namespace {

bool SameFolder(const std::string& a, const std::string& b)
{
    return !a.empty() && lstrcmpiA(a.c_str(), b.c_str()) == 0;
}

// The reason in the user's words: the key, a busy quarantine, or the disk.
std::string CauseText(CQuarantine::Result cause)
{
    switch (cause)
    {
    case CQuarantine::KeyUnusable:
        return "설치 폴더의 KWZMain.ini에 있는 암호 키(SealKeyText)가 없거나 올바르지 않습니다.";
    case CQuarantine::Busy:
        return "다른 프로그램이 격리 보관소를 오래 사용하고 있었습니다.";
    case CQuarantine::Damaged:
        return "격리 보관소의 목록이 손상되었고 따로 옮겨 둘 수 없었습니다.";
    default:
        return "격리 보관소에 쓰지 못했습니다(디스크가 가득 찼거나 접근 권한이 없습니다).";
    }
}

}  // namespace

void CCureQuarantine::CollectTree(const std::string& folder, std::vector<std::string>& files) const
{
    ForEachFile(folder, "*", [&](const WIN32_FIND_DATAA& found) {
        std::string path = folder + "\\" + found.cFileName;
        // A link is not followed: the shell deletion does not remove its target's files either.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
            return true;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        {
            // Never the quarantine's own containers.
            if (!SameFolder(path, m_quarantine.Folder()))
                CollectTree(path, files);
        }
        else
        {
            files.push_back(path);
        }
        return true;
    });
}

bool CCureQuarantine::BeforeDelete(const std::string& path, int inputNo)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return true;  // nothing there to delete
    std::vector<std::string> files;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        CollectTree(path, files);
    else
        files.push_back(path);
    if (files.empty())
        return true;
    std::vector<bool> kept;
    CQuarantine::Result result = m_quarantine.KeepAll(files, inputNo, kept);
    for (size_t i = 0; i < files.size(); ++i)
    {
        if (kept[i])
            m_unkept.erase(files[i]);
        else
            m_unkept.insert(files[i]);
    }
    if (result == CQuarantine::Done)
        return true;
    if (m_cause == CQuarantine::Done)
        m_cause = result;
    return false;
}

int CCureQuarantine::LostFiles() const
{
    int lost = 0;
    for (const std::string& path : m_unkept)
        lost += GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES ? 1 : 0;
    return lost;
}

int CCureQuarantine::SayLosses()
{
    int lost = LostFiles();
    if (lost == 0)
        return 0;
    std::string text = "치료하면서 파일 " + std::to_string(lost) +
                       "개를 격리 보관소에 사본을 보관하지 못한 채 삭제했습니다.\r\n" + CauseText(m_cause);
    ShowMessageBox(nullptr, text.c_str(), "ZELKO", MB_OK | MB_ICONINFORMATION);
    return lost;
}
