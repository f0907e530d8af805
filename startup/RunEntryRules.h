#pragma once

#include <string>

// The rules on the texts of start-up entries. Texts are CP949; every search is for
// ASCII bytes, which never occur as the second byte of a two-byte character.

// The seven connection and security helpers that are never touched (upper case).
bool IsBuiltInUntouchable(const std::string& upperName);

// The program's bare file name from a Run value's data: after the last backslash,
// cut at the first space and then at the first comma, quotes removed, trimmed.
std::string RunValueFileName(const std::string& data);

// True for names the scan passes over: empty, or the system's own "KWZMAIN.EXE".
bool IsSkippedFileName(const std::string& fileName);

// The data upper-cased; for "RUNDLL32.EXE <dll>,<entry>" the DLL path alone.
std::string CommandForPathRules(const std::string& data);

// Why a command with a backslash (already through CommandForPathRules) is suspicious.
enum class PathRule
{
    Keep,
    DirectlyInProgramFiles,  // C:\PROGRAM FILES\X.EXE
    NoExtension,             // no "." after the last backslash
    HookInName,              // "HOOK" after the last backslash
    ShortProgramFilesFolder  // C:\PROGRAM FILES\AB\X.EXE, except ...\QX...
};

// Judges the command and gives the resolved path: the text up to the last backslash
// and the rest cut at its first space, every double quote removed.
PathRule JudgePath(const std::string& command, std::string& resolvedPath);

// A program without a proper version resource: description and copyright under 5
// bytes and company under 4.
bool VersionStringsTooShort(const std::string& description, const std::string& copyright, const std::string& company);

// A short English text for a verdict, for the preview.
const char* PathRuleText(PathRule rule);
