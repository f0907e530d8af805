#pragma once

#include <string>

// The sealed backup pair of one run in SystemBackup, named from the run's local time
// stamp "%Y_%m_%d_%H_%M_%S".

// "SysRegBackup_<stamp>.reg"
std::string RegBackupName(const std::string& stamp);
// "SysSvcBackup_<stamp>.dat"
std::string SvcBackupName(const std::string& stamp);

// For a registry backup name of exactly that form: the service backup name of the
// same run and its run time "%Y-%m-%d %H:%M:%S". False for any other name.
bool ParseRegBackupName(const std::string& regName, std::string& svcName, std::string& runTime);
