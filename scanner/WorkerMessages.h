#pragma once

#include "platform/MessageBox.h"

// A worker that ends on an error says so in one application message box.
inline void ShowWorkerFailed()
{
    ShowMessageBox(nullptr, "오류가 발생 하였습니다. 재 시도해 주십시오.", "ZELKO", MB_OK | MB_ICONINFORMATION);
}
