#pragma once

#include "ui/SkinTable.h"

// The scan dialog's skin: titled, rounded, dragged by its background, with its stop,
// cure and close strips.
extern const DialogSkin ScanDialogSkin;
