// Stands in for a sibling program in the process tests.
//   sibling_helper wait SECONDS   stays alive that long (at most a minute), then ends
//   sibling_helper ANYTHING ELSE  records its command line in "<own path without .exe>.txt"
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "wait") == 0)
    {
        int seconds = std::atoi(argv[2]);
        Sleep(static_cast<DWORD>((seconds > 0 && seconds <= 60 ? seconds : 60) * 1000));
        return 0;
    }
    char self[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, self, sizeof(self));
    if (length < 4 || length >= sizeof(self))
        return 1;
    std::string record(self, length - 4);
    std::string text = std::string("line=") + GetCommandLineA() + "\n";
    text += "argc=" + std::to_string(argc) + "\n";
    for (int i = 1; i < argc; ++i)
        text += std::string("arg=") + argv[i] + "\n";
    // Written under another name first, so a reader never sees half a record.
    std::string partial = record + ".part";
    HANDLE file =
        CreateFileA(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    DWORD wrote = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &wrote, nullptr);
    CloseHandle(file);
    return MoveFileExA(partial.c_str(), (record + ".txt").c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
