#pragma once

// Controls of the titled pop-ups (templates 108 to 111). Every skinned pop-up with a
// title has the minimise and close buttons of the main window's title.
#define IDC_POPUP_MINIMIZE 1012
#define IDC_POPUP_CLOSE 1014

#define IDC_SCAN_CURE 3
#define IDC_SCAN_CANCEL 2
#define IDC_SCAN_STOP 1028
#define IDC_SCAN_LIST 1027
#define IDC_SCAN_NAME 1029
#define IDC_SCAN_TYPE 1030
#define IDC_SCAN_PROGRESS 1032
// The scan command: no control carries it, the dialog's start timer runs it.
#define IDC_SCAN_START 4

#define IDC_PROGRESS_CLOSE 1036

#define IDC_OPTIONS_RESET 3
#define IDC_OPTIONS_OK 1060
#define IDC_OPTIONS_CANCEL 2
