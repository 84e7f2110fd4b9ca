; The installer of the Windows program, in Russian: both programs under Program Files, a
; Start-menu shortcut with the program's icon, an entry in the list of installed programs and
; an uninstaller that takes all of it away again. Built by scripts/package-windows:
;   makensis -DVERSION=1.0.0 -DSOURCE=<repository> -DPROGRAMS=<folder of the .exe files>
;            -DOUTFILE=<installer> leontief.nsi
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!include "MUI2.nsh"
!include "x64.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define PRODUCT "Модель Леонтьева многоотраслевой экономики"
!define SHORTCUT "$SMPROGRAMS\Модель Леонтьева.lnk"
!define PUBLISHER "Коллектив разработчиков программы"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\LeontiefModel"
; The Windows Installer package's upgrade code (leontief.wxs): the MSI copy of the program.
!define MSI_UPGRADE_CODE "{9A3F2353-1CE4-47ED-9816-AFCAF5CB844A}"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Leontief"
RequestExecutionLevel admin
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1049 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка: ${PRODUCT}"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "${PUBLISHER}"

!define MUI_ICON "${SOURCE}\resources\leontief.ico"
!define MUI_UNICON "${SOURCE}\resources\leontief.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\leontief.exe"
; The product's name is too long for one line of the check box, which has room for one only.
!define MUI_FINISHPAGE_RUN_TEXT "Запустить программу"
; The welcome and finish pages' titles hold the product's name: three lines.
!define MUI_WELCOMEPAGE_TITLE_3LINES
!define MUI_FINISHPAGE_TITLE_3LINES

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

; The 64-bit view of the registry, where the system lists 64-bit programs. A copy installed from
; the Windows Installer package goes into the same folder: this installer will not put a second
; one over it, which the other's uninstall would break, but asks for that one to go first.
Function .onInit
  SetRegView 64
  System::Call 'msi::MsiEnumRelatedProductsW(w "${MSI_UPGRADE_CODE}", i 0, i 0, w .r1) i .r0'
  ${If} $0 == 0
    MessageBox MB_OK|MB_ICONSTOP "Программа уже установлена из пакета Windows Installer (.msi).$\r$\n$\r$\nУдалите ее в списке установленных программ и запустите эту установку снова." /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

Section
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File "${PROGRAMS}\leontief.exe"
  File "${PROGRAMS}\leontief-calc.exe"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\leontief.exe" "" "$INSTDIR\leontief.exe" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\leontief.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ; The size the list of installed programs shows, in KiB, of what is installed.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$INSTDIR\leontief.exe"
  Delete "$INSTDIR\leontief-calc.exe"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "${SHORTCUT}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
