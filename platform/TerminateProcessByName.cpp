/*
 * Normalizes the wanted name once, then ends the first snapshot entry whose file key matches it; a
 * null name counts as empty.
 */
#include "platform/TerminateProcessByName.h"

#include "platform/ProcessName.h"
#include "platform/TerminateFirstProcess.h"

#include <string>

void TerminateProcessByName(const char* name)
{
    std::string wanted = NormalizeProcessName(name ? name : "");
    TerminateFirstProcess([&wanted](const PROCESSENTRY32& entry) { return ProcessFileKey(entry.szExeFile) == wanted; });
}
