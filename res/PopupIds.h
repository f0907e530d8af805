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
#define IDC_PROGRESS_STEP1 1033
#define IDC_PROGRESS_STEP2 1034
#define IDC_PROGRESS_STEP3 1031
#define IDC_PROGRESS_BAR 1035
#define IDC_PROGRESS_LOG 1055
#define IDC_PROGRESS_BROWSER 1059

#define IDC_RESTORE_LABEL 1077
#define IDC_RESTORE_BAR 1055

#define IDC_OPTIONS_RESET 3
#define IDC_OPTIONS_OK 1060
#define IDC_OPTIONS_CANCEL 2
#define IDC_OPTIONS_RADIO_A 1069  // first of 1069 and 1070, hidden
#define IDC_OPTIONS_RADIO_A_LAST 1070
#define IDC_OPTIONS_RADIO_B 1061  // first of 1061 to 1068, hidden
#define IDC_OPTIONS_RADIO_B_LAST 1068
#define IDC_OPTIONS_CHECK1 1071  // digit 2: wireless configuration and DNS client stay automatic
#define IDC_OPTIONS_CHECK2 1072  // digit 3: an IIS web server (refused)
#define IDC_OPTIONS_CHECK3 1073  // digit 4: stored only
#define IDC_OPTIONS_CHECK4 1074  // digit 5: the services of rule c follow the recommendation
