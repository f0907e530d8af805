#pragma once

#include "ui/SkinTable.h"

// The skins of the optimization page and its dialogs: the progress and restore pop-ups
// (titled, rounded, dragged by their background) and the options dialog.
extern const DialogSkin OptimizePageSkin;
extern const DialogSkin OptimizeProgressSkin;
extern const DialogSkin RestoreSkin;
extern const DialogSkin OptimizeOptionsSkin;
