#pragma once

#include <windows.h>

// A check box or radio button of a dialog in the program: whether it is checked, and
// checking it as the user's click would leave it (no notification is sent).
bool Checked(HWND dialog, int id);
void SetChecked(HWND dialog, int id, bool checked);
