/*
 * Maps the two registry views to access flags and names. The own view follows the build's pointer
 * size, the other view exists only on 64-bit Windows, and only the other view is given a flag.
 */
#include "registry/RegistryView.h"

#include "platform/Wow64.h"

ERegView OwnRegistryView()
{
    return sizeof(void*) == 8 ? ERegView::Bits64 : ERegView::Bits32;
}

bool OtherRegistryViewExists()
{
    return IsWindows64Bit();
}

ERegView OtherRegistryView()
{
    return OwnRegistryView() == ERegView::Bits64 ? ERegView::Bits32 : ERegView::Bits64;
}

std::vector<ERegView> RegistryViews()
{
    std::vector<ERegView> views{OwnRegistryView()};
    if (OtherRegistryViewExists())
        views.push_back(OtherRegistryView());
    return views;
}

REGSAM RegistryViewFlag(ERegView view)
{
    // On 32-bit Windows a request for the 64-bit view also gets 0, so it reaches the only view
    // that exists there.
    if (view == OwnRegistryView() || !OtherRegistryViewExists())
        return 0;
    return view == ERegView::Bits32 ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;
}

const char* RegistryViewName(ERegView view)
{
    return view == ERegView::Bits64 ? "64" : "32";
}

bool RegistryViewFromName(const std::string& name, ERegView& view)
{
    if (name == "32")
        view = ERegView::Bits32;
    else if (name == "64")
        view = ERegView::Bits64;
    else
        return false;
    return true;
}

LONG DeleteRegistryKeyInView(HKEY root, const char* subKey, ERegView view)
{
    REGSAM flag = RegistryViewFlag(view);
    if (flag == 0)
        return RegDeleteKeyA(root, subKey);
    using DeleteKeyExFn = LONG(WINAPI*)(HKEY, LPCSTR, REGSAM, DWORD);
    HMODULE advapi = GetModuleHandleA("advapi32.dll");
    auto deleteKeyEx =
        advapi ? reinterpret_cast<DeleteKeyExFn>(reinterpret_cast<void*>(GetProcAddress(advapi, "RegDeleteKeyExA")))
               : nullptr;
    // RegDeleteKeyExA is looked up by name, so the program still loads where advapi32 lacks it.
    return deleteKeyEx ? deleteKeyEx(root, subKey, flag, 0) : ERROR_CALL_NOT_IMPLEMENTED;
}

bool IsRedirectedRegistryKey(HKEY root, const std::string& path)
{
    if (root != HKEY_LOCAL_MACHINE)
        return false;
    const char software[] = "Software";
    size_t length = sizeof(software) - 1;
    // The first eight characters are compared in the invariant locale, ignoring case; shorter
    // paths fail at once.
    if (path.size() < length ||
        CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, path.c_str(), static_cast<int>(length), software,
                       static_cast<int>(length)) != CSTR_EQUAL)
        return false;
    // The prefix must end the path or be followed by a backslash: "Software" and "SOFTWARE\X"
    // count, "SoftwareX" does not.
    return path.size() == length || path[length] == '\\';
}
