#pragma once

// Runs the real kwzcli.exe with arguments and collects its exit code and output.
#include "tests/kit/Files.h"
#include "tests/kit/ScratchDir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace clitest {

struct CliRun
{
    DWORD exitCode = 0xFFFFFFFF;
    std::string out;
    std::string err;
};

inline HANDLE InheritableFile(const std::string& path)
{
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    return CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

// A file kwzcli wrote, with its line ends as "\n".
inline std::string ReadAll(const std::string& path)
{
    std::string noCr;
    for (char c : ReadWholeFile(path))
        if (c != '\r')
            noCr += c;
    return noCr;
}

inline std::string Quoted(const std::string& arg)
{
    return "\"" + arg + "\"";
}

inline std::string CliCommand(const std::vector<std::string>& args)
{
    std::string command = Quoted(KWZ_KWZCLI);
    for (const std::string& arg : args)
        command += " " + Quoted(arg);
    return command;
}

// Starts kwzcli with args without waiting, its output into outPath and its errors into
// errPath (into outPath too when errPath is empty). Whether it started.
inline bool StartCli(const std::vector<std::string>& args, const std::string& outPath, const std::string& errPath,
                     PROCESS_INFORMATION& process)
{
    std::string command = CliCommand(args);
    HANDLE out = InheritableFile(outPath);
    HANDLE err = errPath.empty() ? out : InheritableFile(errPath);
    EXPECT_NE(out, INVALID_HANDLE_VALUE);
    EXPECT_NE(err, INVALID_HANDLE_VALUE);
    STARTUPINFOA start = {};
    start.cb = sizeof(start);
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    start.hStdOutput = out;
    start.hStdError = err;
    std::vector<char> line(command.begin(), command.end());
    line.push_back('\0');
    BOOL started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &process);
    CloseHandle(out);
    if (err != out)
        CloseHandle(err);
    EXPECT_TRUE(started) << command;
    return started != FALSE;
}

// Runs kwzcli with args; its output goes to files of the scratch folder.
inline CliRun RunCli(const ScratchDir& scratch, const std::vector<std::string>& args)
{
    std::string outPath = scratch.File("out.txt");
    std::string errPath = scratch.File("err.txt");
    CliRun run;
    PROCESS_INFORMATION process = {};
    if (!StartCli(args, outPath, errPath, process))
        return run;
    std::string command = CliCommand(args);
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0) << command;
    GetExitCodeProcess(process.hProcess, &run.exitCode);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    run.out = ReadAll(outPath);
    run.err = ReadAll(errPath);
    return run;
}

}  // namespace clitest
