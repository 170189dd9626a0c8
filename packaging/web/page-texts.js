// The page's own texts (kalvor.html), in the language the program speaks.
// They are written here in Slovak, as the program's are, each in a
// qsTranslate("Page", ...) that lupdate reads into the program's translation
// files (ui/language/translations/kalvor_<language>.ts, context "Page";
// scripts/update-translations.sh). The build writes this file into the page
// with each file's "Page" texts in `translations` (page-texts.cmake), so
// that the page speaks the student's language from its first text: before
// the program is loaded, when it cannot start, and in the page in one file.
// The page picks the language, for itself and for the program, which takes
// the page's choice (Language_wasm.cpp): the teacher's link
// (kalvor.html?lang=hu), else the student's last choice (the page's local
// storage, kalvorLanguage), else the first of the five among the browser's
// languages, else Slovak. When the program shows a language, it tells the
// page (Language_wasm.js), and the page's texts follow.
// A language beside Slovak comes in a file of its own (kalvor-hu.rcc: the
// program's translations, Qt's, and for Ukrainian its letters), fetched when
// the language is first shown; the page in one file carries each in a data
// block (#kalvor-language-hu). The page asks for the start's language at once,
// while the program itself is still on its way.
// Plain JavaScript that every browser runs and lupdate's parser reads.
const kalvorPageTexts = (function () {
  // The program's languages (ui/language/languages.tsv, written in by
  // page.cmake), Slovak first.
  const languages = [/*KALVOR_PAGE_LANGUAGES*/];
  // What ends the language of a browser's and begins its region.
  const regionSeparators = ""/*KALVOR_PAGE_REGION_SEPARATORS*/;
  // Each other language's texts by their Slovak text.
  const translations = {/*KALVOR_PAGE_TRANSLATIONS*/};
  // Where the page's local storage keeps the student's choice; and where
  // Kalvor kept it before, which moves to it.
  const storageKey = "kalvorLanguage";
  const formerStorageKey = "kalvorJazyk";
  let shown = "sk";
  // What else of the page follows the language: each a function that
  // writes its texts anew.
  const followers = [];

  // A text in the language shown, Slovak where it has no translation.
  function qsTranslate(context, text) {
    const table = translations[shown];
    return (table && Object.prototype.hasOwnProperty.call(table, text)) ? table[text] : text;
  }

  const known = function (code) { return languages.indexOf(code) >= 0; };

  // The language the page starts in, and whether a teacher's link fixed it.
  let start = { language: "sk", fixed: false };
  function startLanguage() {
    let fixed = "";
    try {
      fixed = (new URLSearchParams(window.location.search).get("lang") || "").toLowerCase();
    } catch (error) {
      fixed = "";  // an address without a query: no language fixed
    }
    if (known(fixed)) return { language: fixed, fixed: true };
    return { language: unfixedLanguage(), fixed: false };
  }
  function unfixedLanguage() {
    let kept = "";
    try {
      const storage = window.localStorage;
      const former = storage.getItem(formerStorageKey);
      if (former !== null) {
        if (storage.getItem(storageKey) === null) storage.setItem(storageKey, former);
        storage.removeItem(formerStorageKey);
      }
      kept = storage.getItem(storageKey) || "";
    } catch (error) {
      kept = "";  // storage refused: nothing kept
    }
    if (known(kept)) return kept;
    const preferred = navigator.languages && navigator.languages.length
      ? Array.from(navigator.languages) : [navigator.language || ""];
    for (const wanted of preferred) {
      // "hu-HU", "hu_HU", "HU": the language is what comes before the region.
      let code = String(wanted);
      for (const separator of regionSeparators) code = code.split(separator)[0];
      code = code.toLowerCase();
      if (known(code)) return code;
    }
    return "sk";
  }

  function setText(id, text) {
    const element = document.getElementById(id);
    if (element && element.textContent !== text) element.textContent = text;
  }

  // Writes every text of the page in the language shown.
  function render() {
    //: The link at the page's foot, and the heading of the dialog it opens.
    const licencesAndSource = qsTranslate("Page", "Licencie a zdrojový kód");
    setText("licences-link", licencesAndSource);
    setText("licences-heading", licencesAndSource);
    //: A switch at the page's foot, on by default: the program's window is
    //: enlarged until it fills the page's height (for a projector); off, it
    //: keeps its natural size.
    setText("enlarge-text", qsTranslate("Page", "Zväčšiť na výšku stránky"));
    //: Shown while the program loads, after the program's name in bold:
    //: "Kalvor – ...". The guide's title names the method the same way.
    setText("description", qsTranslate("Page", "meranie viskozity kvapaliny metódou padajúcej guľôčky"));
    //: The licences dialog. Qt's WebAssembly module is under the GPL-3.0,
    //: so the whole page is.
    setText("licences-intro", qsTranslate("Page", "Kalvor je slobodný program pod licenciou MIT. Stránka obsahuje knižnicu Qt a ďalšie súčasti od iných autorov; jej modul pre WebAssembly je pod licenciou GPL-3.0, preto je pod ňou stránka ako celok. Nižšie sú licencie všetkých súčastí a zdrojový kód Kalvora, z ktorého sa stránka dá zostaviť znova."));
    const source = document.getElementById("source-link");
    if (source)
      //: A link in the licences dialog: %1 is the archive's file name,
      //: kalvor-1.0.0-source.tar.gz.
      setText("source-link", qsTranslate("Page", "Stiahnuť zdrojový kód (%1)").replace("%1", source.getAttribute("download")));
    const notices = document.getElementById("licences");
    //: What a screen reader calls the box of the licences' text.
    if (notices) notices.setAttribute("aria-label", qsTranslate("Page", "Licencie"));
    //: The button that closes the licences dialog.
    setText("licences-close", qsTranslate("Page", "Zavrieť"));
    for (const follower of followers) follower();
  }

  // Each language's file as it is asked for: a promise of its bytes (an
  // ArrayBuffer), fetched once; and the bytes themselves once they are at
  // hand, so that the program takes the start's language as it starts.
  const files = {};
  const filesAtHand = {};
  function languageFile(code) {
    if (!files[code]) {
      const packed = document.getElementById("kalvor-language-" + code);
      if (packed)
        filesAtHand[code] = Uint8Array.from(atob(packed.textContent.trim()), function (c) { return c.charCodeAt(0); }).buffer;
      files[code] = filesAtHand[code]
        ? Promise.resolve(filesAtHand[code])
        : fetch("kalvor-" + code + ".rcc").then(function (answer) {
          if (!answer.ok) throw new Error("kalvor-" + code + ".rcc: " + answer.status);
          return answer.arrayBuffer();
        }).then(function (bytes) {
          filesAtHand[code] = bytes;
          return bytes;
        });
      // One that failed (offline, say) is fetched anew when asked again.
      files[code].catch(function () { delete files[code]; });
    }
    return files[code];
  }

  // Shows the page in `code` (Slovak for a code it does not know): its lang
  // attribute, by which a screen reader picks its voice, and its texts.
  function show(code) {
    shown = known(code) ? code : "sk";
    document.documentElement.lang = shown;
    render();
  }

  return {
    // Shows the page in the language it starts in, from its first text.
    // Called once the page's elements are there.
    start: function () {
      start = startLanguage();
      show(start.language);
      // The program will ask for it first (the page in one file has it inside).
      if (start.language !== "sk" && !document.getElementById("kalvor-language-" + start.language))
        languageFile(start.language).catch(function () {
          // Asked again by the program, which says what failed.
        });
    },
    // The language the program starts in: { language, fixed }, fixed when
    // the teacher's link named it.
    startLanguage: function () { return start; },
    // Where the page's local storage keeps the student's choice, which the
    // program writes (Language_wasm.js).
    storageKey: storageKey,
    languageFile: languageFile,
    // The language's file when the page has it already, else null.
    languageFileAtHand: function (code) {
      if (!filesAtHand[code] && document.getElementById("kalvor-language-" + code)) languageFile(code);
      return filesAtHand[code] || null;
    },
    show: show,
    // `follower` writes its texts at once and whenever the language changes.
    follow: function (follower) {
      followers.push(follower);
      follower();
    },

    // The caption of the switch that the program puts below its windows in
    // the mirror for screen readers (MarkSound_wasm.js).
    soundSwitch: function () {
      //: A switch for screen readers' users, after the program's windows: a
      //: click is heard as the ball passes each mark on the tube.
      return qsTranslate("Page", "Zvuk pri ryskách");
    },

    // The status line's texts (kalvorPage).
    loading: function () { return qsTranslate("Page", "Program sa načítava…"); },
    // Why the program cannot start, by the loader's reason (loader.js).
    cannotStart: function (reason) {
      //: Said where the program cannot start; the reason, when known,
      //: follows as a sentence of its own.
      const text = qsTranslate("Page", "Kalvor sa v tomto prehliadači nedá spustiť.");
      if (reason === "no-webassembly") return text + " " + qsTranslate("Page", "Prehliadač nepodporuje WebAssembly.");
      if (reason === "no-webgl") return text + " " + qsTranslate("Page", "Prehliadač nepodporuje WebGL.");
      return text;
    },
    ended: function () {
      //: The program stopped (it failed while it ran): a reload starts it anew.
      return qsTranslate("Page", "Program sa skončil. Znova ho spustíte obnovením stránky.");
    },
    // The licences' box until the notices are there.
    licencesLoading: function () { return qsTranslate("Page", "Licencie sa načítavajú…"); },
    licencesFailed: function (file) {
      //: %1 is the notices' file beside the page, licencie.txt.
      return qsTranslate("Page", "Licencie sa nepodarilo načítať; sú v súbore %1.").replace("%1", file);
    },
  };
})();
