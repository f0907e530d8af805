#include "optimizer/DefaultDialup.h"

#include "registry/RegStringValue.h"

std::string DefaultDialupConnection()
{
    std::string fullText = std::string(DefaultDialupKeyPath) + "\\" + DefaultDialupValueName;
    CRegStringValue value(fullText.c_str(), "", false, HKEY_LOCAL_MACHINE);
    return value.Value();
}
