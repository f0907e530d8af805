#include "update/InstalledVersions.h"

#include "registry/RegStringValue.h"
#include "update/VersionTexts.h"

void ReadInstalledVersions(std::string& programVersion, std::string& engineVersion)
{
    programVersion = ProgramVersionText(CRegStringValue(ProgramVersionValueText, "").Read());
    engineVersion = EngineVersionText(CRegStringValue(EngineVersionValueText, "").Read());
}
