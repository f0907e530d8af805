; The installer of KWZMain.exe: lays out the installation folder as the program expects
; it, and an uninstaller that keeps SystemBackup unless asked otherwise (it holds the
; only copy of the machine's state before the first optimization).
;   ZELKO-Setup.exe [/S] [/D=FOLDER]        (/D= comes last, unquoted)
;   Uninstall.exe [/S] [/REMOVEBACKUP]
; Exit codes: 0 done, 1 cancelled by the user, 2 refused or failed.
; Built by tools/installer/CMakeLists.txt, which passes the KWZ_* defines.

Unicode true
Target ${KWZ_TARGET}
SetCompressor /SOLID lzma
RequestExecutionLevel admin
; A file that cannot be written fails the install (in silent mode too) rather than being skipped.
AllowSkipFiles off

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define PRODUCT "ZELKO"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\ZELKO"
!define PROGRAM_KEY "Software\ZELKO"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define MAIN_TITLE "ZELKO Main"
; Written by this installer and only by it: what makes a folder an installation of ours.
!define MARKER "ZELKO.install"

Name "${PRODUCT}"
OutFile "${KWZ_OUTFILE}"
!if "${KWZ_TARGET}" == "amd64-unicode"
  InstallDir "$PROGRAMFILES64\ZELKO"
!else
  InstallDir "$PROGRAMFILES\ZELKO"
!endif
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show
BrandingText "ZELKO"

!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\KWZMain.exe"
!insertmacro MUI_PAGE_WELCOME
; A refused folder keeps the page open for another choice.
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE DirectoryLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Korean"

LangString RunningText ${LANG_KOREAN} "ZELKO가 실행 중입니다. 프로그램을 종료한 후 다시 시도해 주십시오."
LangString ForeignFolderText ${LANG_KOREAN} "선택한 폴더에 다른 파일이 있습니다. 비어 있는 폴더나 ZELKO가 설치된 폴더를 선택해 주십시오.$\r$\n$INSTDIR"
LangString NotInstalledText ${LANG_KOREAN} "이 폴더에는 ZELKO가 설치되어 있지 않습니다: $INSTDIR"
LangString UpgradeKeptText ${LANG_KOREAN} "일부 데이터베이스는 새 버전으로 바꾸지 못해 이전 그대로 두었습니다."
LangString InstallFailedText ${LANG_KOREAN} "설치를 완료하지 못했습니다: $INSTDIR"
LangString ProgramSectionText ${LANG_KOREAN} "ZELKO 프로그램"
LangString BackupSectionText ${LANG_KOREAN} "시스템 백업도 삭제"
LangString ProgramSectionInfo ${LANG_KOREAN} "프로그램, 데이터베이스, 시작 메뉴 바로 가기와 레지스트리 값을 삭제합니다."
LangString BackupSectionInfo ${LANG_KOREAN} "최적화 이전 상태의 백업입니다. 남겨 두면 다시 설치한 뒤 복원할 수 있습니다."
LangString UninstallLinkText ${LANG_KOREAN} "ZELKO 제거"

; The program's main window, open in this session: its files are in use.
!macro RefuseWhileRunning
  FindWindow $0 "#32770" "${MAIN_TITLE}"
  ${If} $0 <> 0
    MessageBox MB_OK|MB_ICONSTOP "$(RunningText)" /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
!macroend

Function .onInit
  !insertmacro RefuseWhileRunning
FunctionEnd

; An earlier installation is one this installer laid out: its marker file, or the
; folder its uninstall entry names. A file that merely has the program's name is not.
; Pushes 1 for an installation of ours. Defined for the installer and the uninstaller.
!macro DefineIsOurInstallation prefix
Function ${prefix}IsOurInstallation
  ${If} ${FileExists} "$INSTDIR\${MARKER}"
    Push 1
    Return
  ${EndIf}
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} $0 == $INSTDIR
    Push 1
    Return
  ${EndIf}
  Push 0
FunctionEnd
!macroend
!insertmacro DefineIsOurInstallation ""
!insertmacro DefineIsOurInstallation "un."

; The folder must be empty, an earlier installation, or what an uninstall left
; (SystemBackup only). Pushes 1 when it may be used.
Function CheckInstallFolder
  ${IfNot} ${FileExists} "$INSTDIR\*.*"
    Push 1
    Return
  ${EndIf}
  Call IsOurInstallation
  Pop $0
  ${If} $0 = 1
    Push 1
    Return
  ${EndIf}
  FindFirst $0 $1 "$INSTDIR\*.*"
  ${DoWhile} $1 != ""
    ${If} $1 != "."
    ${AndIf} $1 != ".."
    ${AndIf} $1 != "SystemBackup"
      FindClose $0
      Push 0
      Return
    ${EndIf}
    FindNext $0 $1
  ${Loop}
  FindClose $0
  Push 1
FunctionEnd

Function DirectoryLeave
  Call CheckInstallFolder
  Pop $0
  ${If} $0 = 0
    MessageBox MB_OK|MB_ICONSTOP "$(ForeignFolderText)"
    Abort
  ${EndIf}
FunctionEnd

Section "$(ProgramSectionText)" SecProgram
  SectionIn RO
  ; Silent installs have no folder page: the same check ends them.
  Call CheckInstallFolder
  Pop $0
  ${If} $0 = 0
    MessageBox MB_OK|MB_ICONSTOP "$(ForeignFolderText)" /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
  Call IsOurInstallation
  Pop $R9
  ClearErrors
  SetOutPath "$INSTDIR"
  File "/oname=KWZMain.exe" "${KWZ_MAIN_EXE}"
  File "/oname=kwzcli.exe" "${KWZ_CLI_EXE}"
  ; An earlier installation's settings hold the user's choices: kept. Its databases get
  ; the new shipped tables and keep the user's rows (kwzcli upgrade-db, below).
  SetOverwrite off
  File "/oname=KWZMain.ini" "${KWZ_SETTINGS}"
  SetOutPath "$INSTDIR\db"
  File "${KWZ_DB_DIR}\*.xdb"
  SetOverwrite on
  SetOutPath "$INSTDIR\ProgressPage"
  File "${KWZ_PAGES_DIR}\*.htm"
  CreateDirectory "$INSTDIR\temp"
  CreateDirectory "$INSTDIR\SystemBackup"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  ${If} $R9 = 1
    InitPluginsDir
    SetOutPath "$PLUGINSDIR\newdb"
    File "${KWZ_DB_DIR}\*.xdb"
    SetOutPath "$INSTDIR"
    ; A container it cannot merge stays as it was; the install goes on and says so.
    nsExec::ExecToLog '"$INSTDIR\kwzcli.exe" --program-dir "$INSTDIR" upgrade-db "$PLUGINSDIR\newdb"'
    Pop $0
    ${If} $0 != 0
      DetailPrint "$(UpgradeKeptText)"
    ${EndIf}
    RMDir /r "$PLUGINSDIR\newdb"
  ${EndIf}
  FileOpen $0 "$INSTDIR\${MARKER}" w
  FileWrite $0 "${PRODUCT} ${KWZ_PROG_VER}$\r$\n"
  FileClose $0

  ; The versions this installation holds, until a live update replaces them.
  WriteRegStr HKCU "${PROGRAM_KEY}" "PROG_VER" "${KWZ_PROG_VER}"
  WriteRegStr HKCU "${PROGRAM_KEY}" "ENGINE_VER" "${KWZ_ENGINE_VER}"

  SetShellVarContext all
  CreateDirectory "$SMPROGRAMS\ZELKO"
  CreateShortcut "$SMPROGRAMS\ZELKO\ZELKO.lnk" "$INSTDIR\KWZMain.exe" "" "$INSTDIR\KWZMain.exe" 0
  CreateShortcut "$SMPROGRAMS\ZELKO\$(UninstallLinkText).lnk" "$INSTDIR\Uninstall.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\KWZMain.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
  ${If} ${Errors}
    MessageBox MB_OK|MB_ICONSTOP "$(InstallFailedText)" /SD IDOK
    SetErrorLevel 2
    Abort
  ${EndIf}
SectionEnd

!macro DeleteShippedDatabases
  Delete "$INSTDIR\db\conf.xdb"
  Delete "$INSTDIR\db\VellmarOpti.xdb"
  Delete "$INSTDIR\db\vellmar01.xdb"
  Delete "$INSTDIR\db\start_prog.xdb"
!macroend

!macro DeleteProgressPages
  Delete "$INSTDIR\ProgressPage\00.htm"
  Delete "$INSTDIR\ProgressPage\01.htm"
  Delete "$INSTDIR\ProgressPage\02.htm"
  Delete "$INSTDIR\ProgressPage\03.htm"
  Delete "$INSTDIR\ProgressPage\04.htm"
  Delete "$INSTDIR\ProgressPage\05.htm"
  Delete "$INSTDIR\ProgressPage\result_base.htm"
!macroend

Section "un.$(ProgramSectionText)" SecUnProgram
  SectionIn RO
  ; Only what the installer laid out and the program's own working files: anything
  ; else in these folders is the user's and stays (with its folder).
  Delete "$INSTDIR\KWZMain.exe"
  Delete "$INSTDIR\kwzcli.exe"
  Delete "$INSTDIR\KWZMain.ini"
  Delete "$INSTDIR\ProgLog.bin"
  Delete "$INSTDIR\Uninstall.exe"
  Delete "$INSTDIR\${MARKER}"
  !insertmacro DeleteShippedDatabases
  Delete "$INSTDIR\db\vellmar.xdb"
  Delete "$INSTDIR\db\DBLog.bin"
  RMDir "$INSTDIR\db"
  !insertmacro DeleteProgressPages
  RMDir "$INSTDIR\ProgressPage"
  ; The program empties temp at every start: its files there are working files.
  Delete "$INSTDIR\temp\*.*"
  RMDir "$INSTDIR\temp"

  SetShellVarContext all
  Delete "$SMPROGRAMS\ZELKO\ZELKO.lnk"
  Delete "$SMPROGRAMS\ZELKO\$(UninstallLinkText).lnk"
  RMDir "$SMPROGRAMS\ZELKO"

  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegValue HKCU "${PROGRAM_KEY}" "INIT"
  DeleteRegValue HKCU "${PROGRAM_KEY}" "START"
  DeleteRegValue HKCU "${PROGRAM_KEY}" "PROG_VER"
  DeleteRegValue HKCU "${PROGRAM_KEY}" "ENGINE_VER"
  ; The start-with-Windows entry only when it starts this installation.
  ReadRegStr $0 HKLM "${RUN_KEY}" "ZELKO"
  ${If} $0 == '"$INSTDIR\KWZMain.exe" /boot'
    DeleteRegValue HKLM "${RUN_KEY}" "ZELKO"
  ${EndIf}
SectionEnd

; The wallpaper values belong to the backup: the restore puts them back.
Section /o "un.$(BackupSectionText)" SecRemoveBackup
  RMDir /r "$INSTDIR\SystemBackup"
  DeleteRegValue HKCU "${PROGRAM_KEY}" "OriginalWallpaper"
  DeleteRegValue HKCU "${PROGRAM_KEY}" "Wallpaper"
SectionEnd

Function un.onInit
  !insertmacro RefuseWhileRunning
  ; Started as a copy with another folder (_?=): only an installation of ours.
  Call un.IsOurInstallation
  Pop $0
  ${IfNot} ${FileExists} "$INSTDIR\Uninstall.exe"
  ${OrIf} $0 = 0
    MessageBox MB_OK|MB_ICONSTOP "$(NotInstalledText)" /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/REMOVEBACKUP" $1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SecRemoveBackup}
  ${EndIf}
FunctionEnd

Section "-un.Folders"
  DeleteRegKey /ifempty HKCU "${PROGRAM_KEY}"
  RMDir "$INSTDIR"
SectionEnd

!insertmacro MUI_UNFUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecUnProgram} "$(ProgramSectionInfo)"
  !insertmacro MUI_DESCRIPTION_TEXT ${SecRemoveBackup} "$(BackupSectionInfo)"
!insertmacro MUI_UNFUNCTION_DESCRIPTION_END
