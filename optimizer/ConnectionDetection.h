#pragma once

#include "store/InstallSettings.h"

#include <string>

// The two connection digits of the option string ("00" or "01"), decided from the
// adapters, the WHOIS reply and the default dial-up connection. Throws std::exception
// on an unexpected failure (the page shows the system-error box).
std::string DetectConnectionDigits(const InstallSettings& settings);  // store/InstallSettings.h
