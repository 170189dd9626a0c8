; The installer's languages, which are Kalvor's: NSIS.template.in includes
; this file after its pages, as packaging/windows/CMakeLists.txt writes it,
; with the languages of Kalvor's list (ui/language/languages.tsv) written in
; at its markers; each text below is given in every language of the list.
; The installer asks for its language first (Slovak chosen unless another
; is picked), speaks it on every page, and sets
; it as the program's language for every user of the machine: the value
; "language" of HKLM\Software\Kalvor\Kalvor, which Kalvor's QSettings("Kalvor",
; "Kalvor") reads when the user has picked no language of their own (HKCU).
; Installed silently (/S) it asks nothing: Slovak, or the language given by
; its LANGID, /LANG=@KALVOR_NSIS_LANGIDS@.

!include LogicLib.nsh
!include FileFunc.nsh

; The dialog lists every language, whatever the code page of the Windows it
; runs on (a Ukrainian class on a Slovak Windows), under a title in each.
!define MUI_LANGDLL_ALLLANGUAGES
!define MUI_LANGDLL_WINDOWTITLE "Kalvor"
!define MUI_LANGDLL_INFO "Jazyk · Nyelv · Мова · Language"

; Slovak first: the language when none is given.
@KALVOR_NSIS_LANGUAGES@

; Each language's code in Kalvor, the student's guide in it and the guide's
; Start-menu entry.
@KALVOR_NSIS_LANGUAGE_CODES@
@KALVOR_NSIS_GUIDE_PAGES@
LangString KalvorGuideName ${LANG_SLOVAK} "Návod"
LangString KalvorGuideName ${LANG_HUNGARIAN} "Útmutató"
LangString KalvorGuideName ${LANG_UKRAINIAN} "Інструкція"
LangString KalvorGuideName ${LANG_CZECH} "Návod"
LangString KalvorGuideName ${LANG_ENGLISH} "Student’s guide"

; An earlier version installed (NSIS.template.in, KalvorUninstallEarlier).
LangString KalvorAlreadyInstalled ${LANG_SLOVAK} "Kalvor je už nainštalovaný.$\n$\nOdinštalovať starú verziu pred inštaláciou novej?"
LangString KalvorAlreadyInstalled ${LANG_HUNGARIAN} "A Kalvor már telepítve van.$\n$\nEltávolítja a régi verziót az új telepítése előtt?"
LangString KalvorAlreadyInstalled ${LANG_UKRAINIAN} "Kalvor уже встановлено.$\n$\nВидалити стару версію перед встановленням нової?"
LangString KalvorAlreadyInstalled ${LANG_CZECH} "Kalvor je již nainstalován.$\n$\nOdinstalovat starou verzi před instalací nové?"
LangString KalvorAlreadyInstalled ${LANG_ENGLISH} "Kalvor is already installed.$\n$\nDo you want to uninstall the old version before installing the new one?"
LangString KalvorUninstallFailed ${LANG_SLOVAK} "Odinštalovanie zlyhalo."
LangString KalvorUninstallFailed ${LANG_HUNGARIAN} "Az eltávolítás nem sikerült."
LangString KalvorUninstallFailed ${LANG_UKRAINIAN} "Не вдалося видалити програму."
LangString KalvorUninstallFailed ${LANG_CZECH} "Odinstalace se nezdařila."
LangString KalvorUninstallFailed ${LANG_ENGLISH} "Uninstall failed."

; Where QSettings("Kalvor", "Kalvor") keeps its values.
!define KALVOR_SETTINGS_KEY "Software\Kalvor\Kalvor"

; The language an earlier installation set for the machine, as $LANGUAGE;
; nothing changes where none did.
!macro KalvorMachineLanguage
  ReadRegStr $R0 HKLM "${KALVOR_SETTINGS_KEY}" "language"
@KALVOR_NSIS_MACHINE_LANGUAGE@
  ${EndIf}
!macroend

; .onInit: the language of /LANG=<LANGID>, else the one an earlier
; installation set (an update keeps the class's language), else Slovak, is
; the dialog's choice until the user picks another; silently, the dialog
; does not show.
!macro KalvorChooseLanguage
  StrCpy $LANGUAGE ${LANG_SLOVAK}
  !insertmacro KalvorMachineLanguage
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/LANG=" $R1
  ${IfNot} ${Errors}
    StrCpy $LANGUAGE $R1
  ${EndIf}
  !insertmacro MUI_LANGDLL_DISPLAY
!macroend

; un.onInit: the uninstaller speaks the language the installer set.
!macro KalvorUninstallerLanguage
  !insertmacro KalvorMachineLanguage
!macroend

; The installer's section (CPACK_NSIS_EXTRA_INSTALL_COMMANDS): the
; machine's language for Kalvor.
!macro KalvorSetLanguage
  WriteRegStr HKLM "${KALVOR_SETTINGS_KEY}" "language" "$(KalvorLanguageCode)"
!macroend

; The uninstaller (CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS): Kalvor's key, and
; Kalvor's folder of keys when nothing else is left in it.
!macro KalvorRemoveLanguage
  DeleteRegKey HKLM "${KALVOR_SETTINGS_KEY}"
  DeleteRegKey /ifempty HKLM "Software\Kalvor"
!macroend

; The guide's Start-menu entry, in the installer's language
; (CPACK_NSIS_CREATE_ICONS_EXTRA), and every language's entry removed from
; the folder in $MUI_TEMP (CPACK_NSIS_DELETE_ICONS_EXTRA). The English entry
; goes under its earlier name too, written with a typewriter apostrophe: an
; installation over an earlier one that was not uninstalled leaves it there.
!macro KalvorCreateGuideEntry
  CreateShortCut "$SMPROGRAMS\$STARTMENU_FOLDER\$(KalvorGuideName).lnk" "$INSTDIR\$(KalvorGuidePage)"
!macroend
!macro KalvorDeleteGuideEntries
  Delete "$SMPROGRAMS\$MUI_TEMP\Návod.lnk"
  Delete "$SMPROGRAMS\$MUI_TEMP\Útmutató.lnk"
  Delete "$SMPROGRAMS\$MUI_TEMP\Інструкція.lnk"
  Delete "$SMPROGRAMS\$MUI_TEMP\Student’s guide.lnk"
  Delete "$SMPROGRAMS\$MUI_TEMP\Student's guide.lnk"
!macroend
