#pragma once

#include "ui/SkinTable.h"

// The skins of the malware and settings pages: backgrounds, the scan strip with its
// tooltip, and the header bitmaps.
extern const DialogSkin MalwarePageSkin;
extern const DialogSkin SettingsPageSkin;
