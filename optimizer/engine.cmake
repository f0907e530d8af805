# The optimization engine: the run and its phases, backup, restore and clean-ups.
# Line formatting, the result-page figures, the run strings, the service rules and
# the service list are platform-free; everything else calls the platform.
kwz_library(kwz_optimizer
  CORE
    RegExportFormat.cpp
    ResultPageFigures.cpp
    IntegerTemplate.cpp
    RunStrings.cpp
    BackupNames.cpp
    ServiceRules.cpp
    ServiceList.cpp
    OsVersionCodeFor.cpp
  WIN
    Optimizer.cpp
    OptimizerBackup.cpp
    OptimizerRegistry.cpp
    OptimizerServices.cpp
    OptimizerCleanups.cpp
    OptimizerUrlCache.cpp
    OptimizerHives.cpp
    OptimizerRestore.cpp
    OptimizerRunRecords.cpp
    RestoreWork.cpp
    ExportKey.cpp
    RunAndWait.cpp
    ServiceStartType.cpp
    GetOsVersionCode.cpp
    DeleteByShell.cpp
    DeleteKeyTree.cpp
    LinkSafeRemoval.cpp
  LINK kwz_siblings
  WINLINK kwz_registry kwz_startup kwz_store kwz_platform wininet shell32 advapi32)

if(KWZ_WINDOWS)
  set_property(GLOBAL APPEND PROPERTY KWZ_CLI_LIBRARIES kwz_optimizer)
endif()
