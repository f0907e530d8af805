#include "optimizer/ServiceRules.h"

#include "optimizer/RunStrings.h"

#include "platform/Cp949Text.h"

namespace {

const int Automatic = 2;
const int OnDemand = 3;

bool NameIn(const std::string& name, std::initializer_list<const char*> names)
{
    for (const char* candidate : names)
        if (SameNameIgnoringCase(name, candidate))
            return true;
    return false;
}

}  // namespace

bool SameNameIgnoringCase(const std::string& a, const char* b)
{
    return UpperCaseCp949(a) == UpperCaseCp949(b);
}

int ChooseServiceStartType(const std::string& name, int recommended, const std::string& options)
{
    if (OptionDigit(options, 1) == '1')
    {
        if (NameIn(name, {"RasAuto"}))
            return OnDemand;
        if (NameIn(name, {"RasMan", "TapiSrv", "ProtectedStorage"}))
            return Automatic;
    }
    if (OptionDigit(options, 2) == '1' && NameIn(name, {"WZCSVC", "DNSCACHE"}))
        return Automatic;
    if (OptionDigit(options, 5) == '0' &&
        NameIn(name, {"Themes", "wuauserv", "BITS", "srservice", "ALG", "SharedAccess", "RasMan", "TapiSrv"}))
        return Automatic;
    return recommended;
}
