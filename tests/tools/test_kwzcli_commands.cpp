// kwzcli commands whose exit code must say what happened: export-key replaces its file
// only with an export, and says when nothing was written.
#include "tests/kit/ScratchDir.h"
#include "tests/kit/ScratchKey.h"
#include "tests/tools/CliRun.h"
#include "tests/kit/Files.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <string>

using namespace clitest;

namespace {

}  // namespace

TEST(KwzcliExportKey, ReplacesTheFileAndFailsWhenNothingIsWritten)
{
    ScratchDir scratch;
    ScratchKey key;
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(key.Handle(), "V", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2));
    const std::string out = scratch.File("out.reg");
    const std::string earlier = "an earlier export\r\n";

    WriteWholeFile(out, earlier);
    CliRun run = RunCli(scratch, {"export-key", "HKEY_CURRENT_USER", key.Path(), out});
    EXPECT_EQ(0u, run.exitCode) << run.out << run.err;
    std::string text = ReadAll(out);
    EXPECT_EQ(0u, text.find("REGEDIT4\n\n[HKEY_CURRENT_USER\\" + key.Path() + "]\n\"V\" = \"x\"\n")) << text;
    EXPECT_EQ(std::string::npos, text.find("earlier")) << "the file is replaced, not appended to";

    // Nothing to write: exit 1, and the file stays as it was.
    const struct
    {
        const char* root;
        std::string path;
    } nothing[] = {
        {"HKEY_NOWHERE", key.Path()},
        {"HKEY_CURRENT_USER", key.Path() + "\\NoSuchKey"},
    };
    for (const auto& c : nothing)
    {
        SCOPED_TRACE(std::string(c.root) + "\\" + c.path);
        WriteWholeFile(out, earlier);
        run = RunCli(scratch, {"export-key", c.root, c.path, out});
        EXPECT_EQ(1u, run.exitCode) << run.out << run.err;
        EXPECT_EQ("an earlier export\n", ReadAll(out)) << "no part of an export replaces it";
        EXPECT_NE(std::string::npos, run.out.find("nothing exported")) << run.out;
    }
}
