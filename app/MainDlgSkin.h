#pragma once

#include "ui/SkinTable.h"

// The main window's skin: background, tab and header strips, the title the second
// instance finds it by, rounded and dragged by its background.
extern const DialogSkin MainDialogSkin;
