#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The registry's views on 64-bit Windows: HKEY_LOCAL_MACHINE\Software (and a few
// other keys) as 32-bit programs see it (stored below Wow6432Node) and as 64-bit
// programs see it. 32-bit Windows has the 32-bit view only. Views are named by
// their width, so a stored name means the same to the 32-bit and the 64-bit program.
enum class ERegView
{
    Bits32 = 32,
    Bits64 = 64
};

// The view this program sees without a flag.
ERegView OwnRegistryView();

// True on 64-bit Windows, where the view this program does not see by default exists.
bool OtherRegistryViewExists();

// The view this program does not see by default (it exists only on 64-bit Windows).
ERegView OtherRegistryView();

// The views to visit: the own one first, then the other one where it exists.
std::vector<ERegView> RegistryViews();

// The access flag that reaches view: 0 for the own view (and for any view on 32-bit
// Windows, where the flags are not supported everywhere), KEY_WOW64_32KEY or
// KEY_WOW64_64KEY otherwise. Or it into every open, create and delete of that view.
REGSAM RegistryViewFlag(ERegView view);

// "32" or "64".
const char* RegistryViewName(ERegView view);

// The inverse of RegistryViewName; false for any other text.
bool RegistryViewFromName(const std::string& name, ERegView& view);

// RegDeleteKeyA of root\subKey in view. The other view needs RegDeleteKeyExA, which
// 32-bit Windows XP lacks: it is looked up at run time (missing: ERROR_CALL_NOT_IMPLEMENTED).
LONG DeleteRegistryKeyInView(HKEY root, const char* subKey, ERegView view);

// True for the keys this program reads in both views: HKEY_LOCAL_MACHINE\Software
// and every key below it (names compared without regard to case). HKEY_CURRENT_USER
// and HKEY_LOCAL_MACHINE\System are shared by both views.
bool IsRedirectedRegistryKey(HKEY root, const std::string& path);
