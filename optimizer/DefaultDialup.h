#pragma once

#include <string>

// Where Windows keeps the name of the default dial-up connection for the internet.
inline constexpr char DefaultDialupKeyPath[] = "SOFTWARE\\Microsoft\\RAS AutoDial\\Default";
inline constexpr char DefaultDialupValueName[] = "DefaultInternet";

// The name of the default dial-up connection (HKEY_LOCAL_MACHINE), "" when none is set.
std::string DefaultDialupConnection();
