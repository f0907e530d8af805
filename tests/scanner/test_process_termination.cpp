// Process lists of both providers and the three ways of ending processes, with
// helper processes of the tests' own.
#include "scanner/PathText.h"
#include "scanner/ProcessEnumerator.h"
#include "scanner/ProcessTermination.h"

#include "tests/scanner/ScannerTestKit.h"

#include <string>

using namespace scannertest;

namespace {

// Tests both providers of CProcessEnumerator, process status and tool help, and the three ways of
// ending processes: by executable name, by full path and by loaded module. Each termination test
// copies KWZ_SCAN_HELPER into a ScratchDir and starts HelperProcess instances from it. Each helper
// holds a file or loads a library and signals through a ready file. The tests wait on Ready before
// terminating, so every helper is running when the call lists processes. OwnModulePath gives the
// path expected for this process, and CopyHelper makes the victim copies.
std::string OwnModulePath()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, sizeof(path));
    return path;
}

std::string CopyHelper(const ScratchDir& dir, const std::string& relative)
{
    std::string target = dir.File(relative);
    // FALSE lets the copy overwrite an existing target; a failed copy is reported, but the path is
    // still returned.
    EXPECT_TRUE(CopyFileA(KWZ_SCAN_HELPER, target.c_str(), FALSE)) << target;
    return target;
}

TEST(ProcessEnumerator, BothProvidersListThisProcessAndItsModules)
{
    // The same checks run once per provider, selected through the Init flag.
    for (bool preferProcessStatus : {true, false})
    {
        SCOPED_TRACE(preferProcessStatus ? "process status" : "tool help");
        CProcessEnumerator enumerator;
        ASSERT_TRUE(enumerator.Init(preferProcessStatus));
        EXPECT_EQ(preferProcessStatus ? CProcessEnumerator::ProcessStatus : CProcessEnumerator::ToolHelp,
                  enumerator.CurrentProvider());
        ProcessList list;
        ASSERT_TRUE(enumerator.BuildProcessList(list));
        ProcessEntry entry;
        bool self = false;
        size_t read = 0;
        while (enumerator.NextProcess(list, entry))
        {
            ++read;
            if (entry.processId != GetCurrentProcessId())
                continue;
            self = true;
            std::string own = OwnModulePath();
            // Process status gives the full path, tool help the bare name.
            std::string expected = preferProcessStatus ? own : LastPathComponent(own);
            // Compared upper-cased because the providers may report a different letter case.
            EXPECT_EQ(UpperCased(expected), UpperCased(entry.executable));
        }
        EXPECT_TRUE(self);
        // Every listed item is read exactly once before NextProcess stops.
        EXPECT_EQ(list.items.size(), read);
        EXPECT_EQ(static_cast<DWORD>(CProcessEnumerator::EndOfList), enumerator.LastError());
        // Seeking to items.size() is one past the end and fails with BeyondEnd, while seeking to 0
        // rewinds.
        EXPECT_FALSE(enumerator.SeekProcess(list, list.items.size()));
        EXPECT_EQ(static_cast<DWORD>(CProcessEnumerator::BeyondEnd), enumerator.LastError());
        EXPECT_TRUE(enumerator.SeekProcess(list, 0));

        ModuleList modules;
        ASSERT_TRUE(enumerator.BuildModuleList(GetCurrentProcessId(), modules));
        bool kernel = false;
        std::string module;
        while (enumerator.NextModule(modules, module))
            kernel = kernel || UpperCased(LastPathComponent(module)) == "KERNEL32.DLL";
        EXPECT_TRUE(kernel);
        EXPECT_EQ(static_cast<DWORD>(CProcessEnumerator::EndOfList), enumerator.LastError());

        // An id no running process is expected to have gives CannotOpen.
        EXPECT_FALSE(enumerator.BuildModuleList(0xFFFFFFF0u, modules));
        EXPECT_EQ(static_cast<DWORD>(CProcessEnumerator::CannotOpen), enumerator.LastError());
        // After Close, list building fails with NoLibrary.
        enumerator.Close();
        EXPECT_FALSE(enumerator.BuildProcessList(list));
        EXPECT_EQ(static_cast<DWORD>(CProcessEnumerator::NoLibrary), enumerator.LastError());
    }
}

TEST(Termination, ByNameEndsEveryMatchCaseBlind)
{
    ScratchDir dir;
    std::string exe = CopyHelper(dir, "kwzscan_victim.exe");
    WriteWholeFile(dir.File("a.txt"), "a");
    WriteWholeFile(dir.File("b.txt"), "b");
    HelperProcess first(exe, "hold", dir.File("a.txt"), dir.File("ready1"));
    HelperProcess second(exe, "hold", dir.File("b.txt"), dir.File("ready2"));
    ASSERT_TRUE(first.Ready() && second.Ready());
    // The mixed-case name matches both helpers; the second call finds none and returns false.
    EXPECT_TRUE(TerminateByName("KwzScan_Victim.EXE"));
    EXPECT_TRUE(first.EndedWithin(5000));
    EXPECT_TRUE(second.EndedWithin(5000));
    EXPECT_FALSE(TerminateByName("kwzscan_victim.exe"));
}

TEST(Termination, ByPathEndsTheLastMatchOrAllOfThem)
{
    ScratchDir dir;
    CreateDirectoryA(dir.File("one").c_str(), nullptr);
    CreateDirectoryA(dir.File("two").c_str(), nullptr);
    std::string exe = CopyHelper(dir, "one\\victim.exe");
    std::string other = CopyHelper(dir, "two\\victim.exe");
    for (const char* f : {"a.txt", "b.txt", "c.txt"})
        WriteWholeFile(dir.File(f), f);
    HelperProcess a(exe, "hold", dir.File("a.txt"), dir.File("ready1"));
    HelperProcess b(exe, "hold", dir.File("b.txt"), dir.File("ready2"));
    HelperProcess elsewhere(other, "hold", dir.File("c.txt"), dir.File("ready3"));
    ASSERT_TRUE(a.Ready() && b.Ready() && elsewhere.Ready());

    // Pattern paths carry forward slashes and any letter case.
    std::string pattern = UpperCased(WithSeparator(exe, '\\', '/'));
    // With false, only one matching process ends; Sleep(200) gives it time to exit before the two
    // are counted.
    EXPECT_TRUE(TerminateByPath(pattern, false));
    Sleep(200);
    EXPECT_EQ(1, (a.Running() ? 1 : 0) + (b.Running() ? 1 : 0)) << "exactly one of the two ends";
    // With true, all remaining matches end; the copy in folder two has the same name but another
    // path and survives.
    EXPECT_TRUE(TerminateByPath(pattern, true));
    EXPECT_TRUE(a.EndedWithin(5000) && b.EndedWithin(5000));
    EXPECT_TRUE(elsewhere.Running()) << "same name, other folder";
    EXPECT_FALSE(TerminateByPath(pattern, true));
}

TEST(Termination, ByModuleEndsLoadersButNeverThisProcess)
{
    ScratchDir dir;
    std::string dll = dir.File("module.EXE");  // a library under a program's extension
    ASSERT_TRUE(CopyFileA(KWZ_COM_GOOD, dll.c_str(), FALSE));
    // This process loads the library too, and TerminateByModule must skip it.
    HMODULE mine = LoadLibraryA(dll.c_str());
    ASSERT_NE(nullptr, mine);
    {
        // The scope ends the helper before the second call.
        HelperProcess loader(KWZ_SCAN_HELPER, "load", dll, dir.File("ready"));
        ASSERT_TRUE(loader.Ready());
        // A module path with forward slashes still matches.
        EXPECT_TRUE(TerminateByModule(WithSeparator(dll, '\\', '/')));
        EXPECT_TRUE(loader.EndedWithin(5000));
    }
    // Only this process has it loaded now.
    EXPECT_FALSE(TerminateByModule(dll));
    FreeLibrary(mine);
}

}  // namespace
