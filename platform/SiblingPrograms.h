#pragma once

#include <string>

// The suite's other programs, installed beside KWZMain.exe in the installation folder.
const char HardwareInfoProgram[] = "TarnockHWInfo.exe";
const char ReportProgram[] = "ZelkoReport.exe";
const char MailProgram[] = "ZelkoMail.exe";
const char BlockListProgram[] = "TarnockBlockList.exe";
const char StartProgProgram[] = "TarnockStartProg.exe";
const char TaskManagerProgram[] = "TarnockTaskMgr.exe";
const char LiveUpdateProgram[] = "TarnockLiveUpdate.exe";
const char MainProgram[] = "KWZMain.exe";

// Command lines. Every executable path is quoted, so an installation folder with
// blanks cannot start another program.

// "<dir>\<exe>": where a sibling is installed.
std::string SiblingPath(const std::string& programDir, const char* exeName);

// "\"<dir>\<exe>\"": a sibling, without arguments.
std::string SiblingCommandLine(const std::string& programDir, const char* exeName);

// "<dir>\temp\TarnockLiveUpdate.exe": the copy the live update runs from.
std::string LiveUpdateCopyPath(const std::string& programDir);

// "\"<dir>\temp\TarnockLiveUpdate.exe\" \"<dir>\"": the copy, with the installation
// folder as its one argument.
std::string LiveUpdateCommandLine(const std::string& programDir);

// "\"<dir>\KWZMain.exe\" Vellmar": the restart after an apply.
std::string RestartCommandLine(const std::string& programDir);

// "\"<dir>\KWZMain.exe\" /boot": the start-with-Windows entry.
std::string BootCommandLine(const std::string& programDir);
