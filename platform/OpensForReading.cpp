#include "platform/OpensForReading.h"

#include "platform/HandleOwner.h"

bool OpensForReading(const std::string& path)
{
    CFileHandleOwner file(CreateFileA(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    return static_cast<bool>(file);
}
