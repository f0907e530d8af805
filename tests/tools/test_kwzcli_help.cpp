// kwzcli's help and exit codes, run as the real program. Which commands exist comes
// from the command table linked into this test, so a new command is checked too.
#include "tests/kit/ScratchDir.h"
#include "tests/tools/CliRun.h"
#include "tools/kwzcli/CliCommand.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

using namespace clitest;

namespace {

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
        // A cut address would be another one: refused, nothing applied.
        {{"--program-dir", empty, "settings", "set", "00000000", std::string(120, 'x'), "--system"},
         2,
         "kwzcli settings: STARTPAGE is longer than 119 bytes"},
        {{"--program-dir", empty, "startup", "clean"}, 1, nullptr},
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
