#pragma once

// Runs the real kwzcli.exe with arguments and collects its exit code and output.
#include "tests/kit/ScratchDir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <sstream>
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

inline std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string all = text.str();
    std::string noCr;
    for (char c : all)
        if (c != '\r')
            noCr += c;
    return noCr;
}

inline std::string Quoted(const std::string& arg)
{
    return "\"" + arg + "\"";
}

// Runs kwzcli with args; its output goes to files of the scratch folder.
inline CliRun RunCli(const ScratchDir& scratch, const std::vector<std::string>& args)
{
    std::string command = Quoted(KWZ_KWZCLI);
    for (const std::string& arg : args)
        command += " " + Quoted(arg);
    std::string outPath = scratch.File("out.txt");
    std::string errPath = scratch.File("err.txt");
    CliRun run;
    HANDLE out = InheritableFile(outPath);
    HANDLE err = InheritableFile(errPath);
    EXPECT_NE(out, INVALID_HANDLE_VALUE);
    EXPECT_NE(err, INVALID_HANDLE_VALUE);
    STARTUPINFOA start = {};
    start.cb = sizeof(start);
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    start.hStdOutput = out;
    start.hStdError = err;
    PROCESS_INFORMATION process = {};
    std::vector<char> line(command.begin(), command.end());
    line.push_back('\0');
    BOOL started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &process);
    CloseHandle(out);
    CloseHandle(err);
    EXPECT_TRUE(started) << command;
    if (!started)
        return run;
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0) << command;
    GetExitCodeProcess(process.hProcess, &run.exitCode);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    run.out = ReadAll(outPath);
    run.err = ReadAll(errPath);
    return run;
}

}  // namespace clitest
