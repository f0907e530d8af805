/*
 * Numeric identifiers of the dialog templates; 108 to 111 are the titled pop-ups.
 */
#pragma once

// Dialog templates and their controls.
#define IDD_MAIN 102
#define IDD_OPTIMIZE_PAGE 104
#define IDD_HOME_PAGE 105
#define IDD_SETTINGS_PAGE 106
#define IDD_MALWARE_PAGE 107
#define IDD_SCAN 108
#define IDD_OPTIMIZE_PROGRESS 109
#define IDD_RESTORE 110
#define IDD_OPTIMIZE_OPTIONS 111
