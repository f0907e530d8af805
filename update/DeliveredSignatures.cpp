#include "update/DeliveredSignatures.h"

#include "platform/FileExists.h"
#include "platform/ProgramDir.h"

#include <windows.h>

#include <string>

bool PlaceDeliveredSignatures()
{
    std::string delivered = std::string(ProgramDir) + "\\db\\vellmar.xdb";
    std::string current = std::string(ProgramDir) + "\\db\\vellmar01.xdb";
    if (!FileExists(delivered.c_str()))
        return false;
    MoveFileA(delivered.c_str(), current.c_str());
    Sleep(1000);
    return true;
}
