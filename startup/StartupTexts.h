#pragma once

// Every text the start-up manager gives out: the reasons of its verdicts, which a
// preview reports for each entry (kwzcli prints them).

// Classification by name.
inline constexpr char BuiltInNameReason[] = "built-in name, never touched";
inline constexpr char NotInTableReason[] = "not in the table";
inline constexpr char NotInTableNoVerdictReason[] = "not in the table, no verdict";
inline constexpr char TableWithoutLevelReason[] = "table: no level";
inline constexpr char TableLevelReasonStart[] = "table: ";  // followed by the level
inline constexpr char DatabaseErrorReason[] = "database error, never touched";

// Run values.
inline constexpr char NoFileNameReason[] = "no file name";
inline constexpr char ProgramItselfReason[] = "the program itself";
inline constexpr char NotInWindowsFoldersReason[] = "not found in the Windows folders";
inline constexpr char InDriveRootReason[] = "found in the drive root";
inline constexpr char ProgramFileNotFoundReason[] = "program file not found";
inline constexpr char NoVersionStringsReason[] = "no version strings";
inline constexpr char ProgramFileMissingReason[] = "program file missing";
inline constexpr char VersionStringsPresentSuffix[] = ", version strings present";
inline constexpr char KeptUnrestorableSuffix[] = "; kept: its backup line could not put it back";

// Path rules.
inline constexpr char PathRulesPassReason[] = "path rules pass";
inline constexpr char DirectlyInProgramFilesReason[] = "directly in Program Files";
inline constexpr char NoExtensionReason[] = "file name without extension";
inline constexpr char HookInNameReason[] = "HOOK in file name";
inline constexpr char ShortProgramFilesFolderReason[] = "short folder name below Program Files";
