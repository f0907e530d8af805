#include "optimizer/BackupNames.h"

namespace {

const char RegPrefix[] = "SysRegBackup_";
const char SvcPrefix[] = "SysSvcBackup_";
const char RegSuffix[] = ".reg";
const char SvcSuffix[] = ".dat";
// "YYYY_MM_DD_HH_MM_SS": where the separators stand; every other place is a digit.
const char StampShape[] = "dddd_dd_dd_dd_dd_dd";

}  // namespace

std::string RegBackupName(const std::string& stamp)
{
    return RegPrefix + stamp + RegSuffix;
}

std::string SvcBackupName(const std::string& stamp)
{
    return SvcPrefix + stamp + SvcSuffix;
}

bool ParseRegBackupName(const std::string& regName, std::string& svcName, std::string& runTime)
{
    const std::string prefix(RegPrefix);
    const std::string suffix(RegSuffix);
    const std::string shape(StampShape);
    if (regName.size() != prefix.size() + shape.size() + suffix.size() ||
        regName.compare(0, prefix.size(), prefix) != 0 ||
        regName.compare(prefix.size() + shape.size(), suffix.size(), suffix) != 0)
        return false;
    std::string stamp = regName.substr(prefix.size(), shape.size());
    for (size_t i = 0; i < shape.size(); ++i)
    {
        bool digit = stamp[i] >= '0' && stamp[i] <= '9';
        if (shape[i] == 'd' ? !digit : stamp[i] != '_')
            return false;
    }
    svcName = SvcBackupName(stamp);
    // 2026_01_02_03_04_05 -> 2026-01-02 03:04:05
    runTime = stamp.substr(0, 4) + "-" + stamp.substr(5, 2) + "-" + stamp.substr(8, 2) + " " + stamp.substr(11, 2) +
              ":" + stamp.substr(14, 2) + ":" + stamp.substr(17, 2);
    return true;
}
