// kwzcli's help and exit codes, run as the real program. Which commands exist comes
// from the command table linked into this test, so a new command is checked too.
#include "tests/ScratchDir.h"
#include "tools/kwzcli/CliCommand.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct CliRun
{
    DWORD exitCode = 0xFFFFFFFF;
    std::string out;
    std::string err;
};

HANDLE InheritableFile(const std::string& path)
{
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    return CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

std::string ReadAll(const std::string& path)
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

std::string Quoted(const std::string& arg)
{
    return "\"" + arg + "\"";
}

// Runs kwzcli with args; its output goes to files of the scratch folder.
CliRun RunCli(const ScratchDir& scratch, const std::vector<std::string>& args)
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

std::string FirstLine(const char* text)
{
    std::string all(text);
    return all.substr(0, all.find('\n'));
}

size_t LineCount(const std::string& text)
{
    size_t lines = 0;
    for (char c : text)
        lines += c == '\n' ? 1 : 0;
    return lines;
}

TEST(KwzcliHelp, TheTableHoldsTheCommands)
{
    // The table this test is driven from is the program's own, not an empty one.
    EXPECT_GE(CCliCommand::All().size(), 14u);
    EXPECT_NE(CCliCommand::Find("cure"), nullptr);
}

TEST(KwzcliHelp, OverviewListsEveryCommandAndExitsZero)
{
    ScratchDir scratch;
    for (const char* ask : {"--help", "-h"})
    {
        CliRun run = RunCli(scratch, {ask});
        EXPECT_EQ(run.exitCode, 0u) << ask;
        EXPECT_EQ(run.err, "") << ask;
        EXPECT_NE(run.out.find("usage: kwzcli"), std::string::npos);
        EXPECT_NE(run.out.find("exit codes:\n  0 "), std::string::npos);
        EXPECT_NE(run.out.find("\n  2  usage error"), std::string::npos);
        for (const CCliCommand* command : CCliCommand::All())
        {
            std::string entry = std::string("  ") + command->Name() + " ";
            size_t at = run.out.find(entry);
            ASSERT_NE(at, std::string::npos) << command->Name();
            size_t end = run.out.find('\n', at);
            EXPECT_NE(run.out.substr(at, end - at).find(command->Help().summary), std::string::npos) << command->Name();
        }
    }
}

TEST(KwzcliHelp, EveryCommandSaysWhatItDoesTakesAndChanges)
{
    ScratchDir scratch;
    for (const CCliCommand* command : CCliCommand::All())
    {
        const CliHelp& help = command->Help();
        SCOPED_TRACE(command->Name());
        ASSERT_TRUE(help.usage && help.summary && help.arguments && help.changes);
        EXPECT_GT(std::string(help.summary).size(), 10u);
        EXPECT_GT(std::string(help.changes).size(), 6u);

        CliRun run = RunCli(scratch, {command->Name(), "--help"});
        EXPECT_EQ(run.exitCode, 0u);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out.find("usage: kwzcli [options] " + command->Usage() + "\n"), 0u) << run.out;
        EXPECT_NE(run.out.find(std::string("\n") + help.summary + "\n"), std::string::npos);
        EXPECT_NE(run.out.find("\narguments:\n  " + (*help.arguments ? FirstLine(help.arguments) : "none") + "\n"),
                  std::string::npos);
        EXPECT_NE(run.out.find("\nchanges on the machine:\n  " + FirstLine(help.changes) + "\n"), std::string::npos);
        EXPECT_NE(run.out.find("exit codes:"), std::string::npos);

        // The same text, asked for the other way round.
        EXPECT_EQ(RunCli(scratch, {"--help", command->Name()}).out, run.out);
    }
}

TEST(KwzcliHelp, EveryCommandRefusesAnUnknownOptionInOneLine)
{
    ScratchDir scratch;
    for (const CCliCommand* command : CCliCommand::All())
    {
        SCOPED_TRACE(command->Name());
        CliRun run = RunCli(scratch, {"--program-dir", scratch.Path(), command->Name(), "--no-such-option"});
        EXPECT_EQ(run.exitCode, 2u);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(LineCount(run.err), 1u) << run.err;
        EXPECT_EQ(run.err.find(std::string("kwzcli ") + command->Name() + ": "), 0u) << run.err;
        EXPECT_NE(run.err.find(std::string("see kwzcli ") + command->Name() + " --help)\n"), std::string::npos)
            << run.err;
    }
}

struct ExitCase
{
    std::vector<std::string> args;
    DWORD exitCode;
    const char* errorText;  // what the one line of a usage error says; null for no usage error
};

TEST(KwzcliExitCodes, SuccessFailureAndUsageErrors)
{
    ScratchDir scratch;
    const std::string empty = scratch.Path();
    const ExitCase cases[] = {
        {{"--help"}, 0, nullptr},
        {{"os-version"}, 0, nullptr},
        {{"--program-dir", empty, "db-check"}, 1, nullptr},
        {{"--program-dir", empty, "history"}, 1, nullptr},
        {{}, 2, "kwzcli: no command given (see kwzcli --help)"},
        {{"no-such-command"}, 2, "kwzcli: unknown command 'no-such-command' (see kwzcli --help)"},
        {{"--no-such-option", "scan"}, 2, "kwzcli: unknown option '--no-such-option' (see kwzcli --help)"},
        {{"--program-dir"}, 2, "kwzcli: --program-dir needs a value (see kwzcli --help)"},
        {{"--answer", "maybe", "os-version"}, 2, "kwzcli: --answer takes ok or cancel, not 'maybe'"},
        {{"--help", "no-such-command"}, 2, "kwzcli: unknown command 'no-such-command'"},
        {{"scan", "extra"}, 2, "kwzcli scan: takes no arguments"},
        {{"optimize", "--items", "12"}, 2, "kwzcli optimize: --items takes 11 digits 0 or 1, not '12'"},
        {{"optimize", "--options"}, 2, "kwzcli optimize: --options needs a value"},
        {{"settings", "set", "123", "page"}, 2, "kwzcli settings: FLAGS8 must be eight digits"},
        {{"settings"}, 2, "kwzcli settings: needs show or set"},
        {{"export-key", "HKEY_CURRENT_USER", "Software"}, 2, "kwzcli export-key: takes three arguments, not 2"},
        {{"cure", "twelve"}, 2, "kwzcli cure: unknown argument 'twelve'"},
    };
    for (const ExitCase& c : cases)
    {
        std::string shown;
        for (const std::string& arg : c.args)
            shown += arg + " ";
        SCOPED_TRACE(shown);
        CliRun run = RunCli(scratch, c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        if (c.errorText)
        {
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(LineCount(run.err), 1u) << run.err;
            EXPECT_EQ(run.err.find(c.errorText), 0u) << run.err;
            EXPECT_NE(run.err.find("--help)\n"), std::string::npos) << run.err;
        }
    }
}

}  // namespace
