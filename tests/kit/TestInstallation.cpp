/*
 * Turns a test folder into an installation: ProgramDir is pointed at it first, then the listed
 * folders and the settings file are made inside it.
 */
#include "tests/kit/TestInstallation.h"

#include "platform/ProgramDir.h"

#include "tests/kit/Files.h"
#include "tests/kit/SealedDb.h"

#include <gtest/gtest.h>

#include <windows.h>

void MakeTestInstallation(const std::string& dir, std::initializer_list<const char*> folders, const char* file,
                          int line)
{
    // On failure nothing is created, so no folders end up in a directory the program does not use.
    if (!SetProgramDir(dir.c_str()))
    {
        GTEST_MESSAGE_AT_(file, line, ("cannot point ProgramDir at " + dir).c_str(),
                          testing::TestPartResult::kFatalFailure);
        return;
    }
    for (const char* folder : folders)
        CreateDirectoryA((dir + "\\" + folder).c_str(), nullptr);
    WriteWholeFile(dir + "\\KWZMain.ini", std::string("[Install]\r\nSealKeyText=") + TestSealKeyText + "\r\n", file,
                   line);
}
