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

!define uninstall_key "Software\Microsoft\Windows\CurrentVersion\Uninstall\kestrelle"

; For one user or for every user of the machine (MultiUser): an
; administrator chooses on a page of its own, or by /CurrentUser or
; /AllUsers on the command line of a silent install; anyone else installs
; for themselves, without an administrator, into their own programs folder
; (FOLDERID_UserProgramFiles, %LOCALAPPDATA%\Programs). A reinstall or an
; update goes where the last install went, and the uninstaller takes the
; mode of the install it belongs to.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "kestrelle"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${uninstall_key}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${uninstall_key}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include WinMessages.nsh

Name "kestrelle"
OutFile "${OUTFILE}"
BrandingText "kestrelle ${VERSION}"
; Sharp at every scale, in the controls of the present Windows.
ManifestDPIAware true
ManifestSupportedOS all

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
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; The 64-bit view of the registry, where Windows looks for a 64-bit
; program's Apps entry, before MultiUser reads the last install's folder.
Function .onInit
  SetRegView 64
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  SetRegView 64
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

; A running game holds its .exe, which an update or an uninstall must
; replace or remove: the game's window (the library's window class, titled
; after the .exe) is asked to close, as its close button does, after the
; player says so (a silent run does not ask), and waited for.
!macro close_running_game un
Function ${un}close_running_game
  FindWindow $0 "AllegroWindow" "kestrelle"
  ${If} $0 == 0
    Return
  ${EndIf}
  MessageBox MB_OKCANCEL|MB_ICONINFORMATION "kestrelle is running. Close it to go on?" /SD IDOK IDOK close
  Abort
  close:
  SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=2000
  StrCpy $1 0
  wait:
    Sleep 100
    IntOp $1 $1 + 1
    FindWindow $0 "AllegroWindow" "kestrelle"
    ${If} $0 != 0
    ${AndIf} $1 < 100
      Goto wait
    ${EndIf}
  ${If} $0 != 0
    MessageBox MB_OK|MB_ICONSTOP "kestrelle is still running; close it, then try again." /SD IDOK
    Abort
  ${EndIf}
  ; The process holds its .exe a while after its window has gone (the
  ; library's shutdown): wait until the .exe can be written, up to 10 s.
  StrCpy $1 0
  held:
    ClearErrors
    FileOpen $2 "$INSTDIR\kestrelle.exe" a
    ${If} ${Errors}
    ${AndIf} ${FileExists} "$INSTDIR\kestrelle.exe"
    ${AndIf} $1 < 100
      Sleep 100
      IntOp $1 $1 + 1
      Goto held
    ${EndIf}
    ${IfNot} ${Errors}
      FileClose $2
    ${EndIf}
FunctionEnd
!macroend
!insertmacro close_running_game ""
!insertmacro close_running_game "un."

!include "${FILES}"

Section "kestrelle"
  Call close_running_game
  !insertmacro install_files

  ; The game reads bmp\ and wav\ from the folder it runs in: the shortcut
  ; starts it in $OUTDIR, the install folder.
  SetOutPath "$INSTDIR"
  CreateShortcut "$SMPROGRAMS\kestrelle.lnk" "$INSTDIR\kestrelle.exe"

  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr SHCTX "${uninstall_key}" "DisplayName" "kestrelle"
  WriteRegStr SHCTX "${uninstall_key}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${uninstall_key}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${uninstall_key}" "DisplayIcon" '"$INSTDIR\kestrelle.exe",0'
  WriteRegStr SHCTX "${uninstall_key}" "InstallLocation" "$INSTDIR"
  ; The uninstaller is told the mode it belongs to.
  WriteRegStr SHCTX "${uninstall_key}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${uninstall_key}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${uninstall_key}" "NoModify" 1
  WriteRegDWORD SHCTX "${uninstall_key}" "NoRepair" 1
  ; In KiB, as Apps and Features shows it: the folder with its uninstaller.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${uninstall_key}" "EstimatedSize" $0
SectionEnd

; Removes what the installer put there and nothing else: a folder chosen for
; the game may hold a player's own files, so it goes only when empty.
Section "Uninstall"
  Call un.close_running_game
  Delete "$SMPROGRAMS\kestrelle.lnk"
  !insertmacro remove_files
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${uninstall_key}"
SectionEnd
