#include "app/LiveUpdate.h"

#include "app/LaunchProgram.h"
#include "platform/ProgramDir.h"
#include "platform/SiblingPrograms.h"

#include <windows.h>

#include <string>

void LaunchLiveUpdate()
{
    std::string source = SiblingPath(ProgramDir, LiveUpdateProgram);
    std::string copy = LiveUpdateCopyPath(ProgramDir);
    if (GetFileAttributesA(copy.c_str()) != INVALID_FILE_ATTRIBUTES)
        DeleteFileA(copy.c_str());
    CopyFileA(source.c_str(), copy.c_str(), TRUE);
    LaunchProgram(LiveUpdateCommandLine(ProgramDir).c_str());
}
