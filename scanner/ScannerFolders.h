#pragma once

#include <string>

// The base folders that signature patterns are built on, held with forward slashes.
struct ScannerFolders
{
    std::string desktop;
    std::string startup;
    std::string system;
    std::string windows;
    std::string home;
    std::string systemDrive;
    // 64-bit Windows only (empty elsewhere): the System folder's twin of the other kind
    // (SysWOW64), and the 64-bit and 32-bit Program Files folders.
    std::string systemWow64;
    std::string programFiles;
    std::string programFilesX86;
};

// Folder codes of the signature rows ("1" to "6", compared as exact text).

// Prefix of a registry value name or expected value: a folder and "/", or nothing.
std::string RegistryPrefix(const ScannerFolders& folders, const std::string& code);

// Base folder of a file row; anything but "1" to "6" is the system drive.
const std::string& FileBaseFolder(const ScannerFolders& folders, const std::string& code);

// Rows below the Windows and System folders are checked against protected system files.
bool HasProtectionCheck(const std::string& code);

// The same place in the twin folder of the other kind of program: a path in the System
// folder or SysWOW64, or in one of the two Program Files folders, moved to the other
// one of its pair (the rest of the path kept as it is). Empty when the path lies in none
// of them or the pair is not known. Folders compare ASCII-case-blind, "/" and "\" alike.
std::string OtherViewPath(const ScannerFolders& folders, const std::string& path);
