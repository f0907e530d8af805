#pragma once

#include "platform/MessageBox.h"
#include "scanner/ScannerTexts.h"

// A worker that ends on an error says so in one application message box.
inline void ShowWorkerFailed()
{
    ShowMessageBox(nullptr, WorkerFailedText, ScannerCaption, MB_OK | MB_ICONINFORMATION);
}
