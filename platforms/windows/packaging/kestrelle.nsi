; The kestrelle installer for 64-bit Windows. make_packages.cmake runs
; makensis on it with these defines:
;   VERSION       the version, as project() gives it (1.0.0)
;   VERSION_QUAD  the same in the four numbers of a version resource
;   COPYRIGHT     the copyright line of LICENSE
;   PUBLISHER     its holder, who publishes the game
;   STAGE         the folder of the files to install, as the zip holds them
;   FILES         macros install_files and remove_files for the files of STAGE
;   ICON          the game's icon (.ico), for the installer and the uninstaller
;   OUTFILE       the installer to write
; Every file is dated as the stage has it (SOURCE_DATE_EPOCH), so one commit
; gives the same installer.

; The 64-bit stubs: the game is 64-bit anyway, and a 64-bit Wine runs them
; without the 32-bit half.
Target amd64-unicode
SetCompressor /SOLID lzma

!include MUI2.nsh
!include FileFunc.nsh

!define uninstall_key "Software\Microsoft\Windows\CurrentVersion\Uninstall\kestrelle"

Name "kestrelle"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\kestrelle"
; A reinstall or an update goes where the last install went.
InstallDirRegKey HKLM "${uninstall_key}" InstallLocation
RequestExecutionLevel admin
BrandingText "kestrelle ${VERSION}"

VIProductVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=0 "ProductName" "kestrelle"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "kestrelle ${VERSION} setup"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "LegalCopyright" "${COPYRIGHT}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_LICENSE "${STAGE}/LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; The shortcut and the Apps entry are for every user of the machine, in the
; 64-bit view of the registry where Windows looks for a 64-bit program's.
Function .onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

Function un.onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

!include "${FILES}"

Section "kestrelle"
  !insertmacro install_files

  ; The game reads bmp\ and wav\ from the folder it runs in: the shortcut
  ; starts it in $OUTDIR, the install folder.
  SetOutPath "$INSTDIR"
  CreateShortcut "$SMPROGRAMS\kestrelle.lnk" "$INSTDIR\kestrelle.exe"

  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKLM "${uninstall_key}" "DisplayName" "kestrelle"
  WriteRegStr HKLM "${uninstall_key}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${uninstall_key}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${uninstall_key}" "DisplayIcon" '"$INSTDIR\kestrelle.exe",0'
  WriteRegStr HKLM "${uninstall_key}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${uninstall_key}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${uninstall_key}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${uninstall_key}" "NoModify" 1
  WriteRegDWORD HKLM "${uninstall_key}" "NoRepair" 1
  ; In KiB, as Apps and Features shows it: the folder with its uninstaller.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${uninstall_key}" "EstimatedSize" $0
SectionEnd

; Removes what the installer put there and nothing else: a folder chosen for
; the game may hold a player's own files, so it goes only when empty.
Section "Uninstall"
  Delete "$SMPROGRAMS\kestrelle.lnk"
  !insertmacro remove_files
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${uninstall_key}"
SectionEnd
