#pragma once

#include "ui/SkinTable.h"

// The home page's skin: its background, the hardware-information strip and the
// header bitmaps.
extern const DialogSkin HomePageSkin;
