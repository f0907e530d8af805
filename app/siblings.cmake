# Sibling programs, header commands and process operations. Texts, names and
# command lines are platform-free; starting and ending processes is not.
kwz_library(kwz_siblings
  CORE
    Cp949Text.cpp
    CleanupFolderGuard.cpp
    ProcessName.cpp
    SiblingPrograms.cpp
    HeaderCommands.cpp
    VendorPages.cpp
  WIN
    LaunchProgram.cpp
    TerminateProcessByName.cpp
    TerminateFirstProcess.cpp
    OpenVendorPage.cpp
    LiveUpdate.cpp
    RunHeaderCommand.cpp
  LINK kwz_store
  WINLINK kwz_platform)
