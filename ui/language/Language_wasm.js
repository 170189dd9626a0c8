// The page's side of the language (Language_wasm.cpp), linked into the
// program as an Emscripten JavaScript library. The page chooses the
// language the program starts in and keeps the student's choice
// (kalvorPageTexts, packaging/web/page-texts.js, under its storageKey in
// its local storage), and it brings each language's file; here the program
// asks it for them, and it tells the page the language shown: the page's
// lang attribute, which tells a screen reader the voice to read the page in,
// and its texts. A page without kalvorPageTexts starts in Slovak, keeps no
// choice and has no other language's file.
mergeInto(LibraryManager.library, {
  $kalvorLanguage__deps: ["$kalvorPageStorage"],
  $kalvorLanguage: {
    page: function() {
      return typeof kalvorPageTexts === "object" && kalvorPageTexts !== null ? kalvorPageTexts : null;
    },
  },

  // The language the page chose for the program's start, put where the
  // program reads it (Module.kalvorLanguageWish): its code, and whether a
  // teacher's link fixed it.
  kalvor_language_read_wish__deps: ["$kalvorLanguage"],
  kalvor_language_read_wish: function() {
    const page = kalvorLanguage.page();
    const start = page ? page.startLanguage() : { language: "sk", fixed: false };
    Module["kalvorLanguageWish"] = { language: start.language, fixed: start.fixed };
  },

  kalvor_language_remember__deps: ["$kalvorLanguage"],
  kalvor_language_remember: function(code) {
    const page = kalvorLanguage.page();
    if (page) kalvorPageStorage.write(page.storageKey, UTF8ToString(code));
  },

  // Asks the page for the file of the language `code`, the program's
  // language number `which`; the program gets its bytes, copied into its
  // memory (kalvor_language_arrived, which keeps them), or nothing when the
  // file did not come. A file the page has at hand (the start's language,
  // fetched while the program was on its way) comes back before this
  // returns.
  kalvor_language_fetch__deps: ["$kalvorLanguage", "malloc"],
  kalvor_language_fetch: function(which, code) {
    const page = kalvorLanguage.page();
    const language = UTF8ToString(code);
    const failed = function(error) {
      console.warn("Kalvor: the language " + language + " did not come:", error);
      _kalvor_language_arrived(which, 0, 0);
    };
    if (!page) {
      failed("the page brings no language's file");
      return;
    }
    const hand = function(bytes) {
      const size = bytes.byteLength;
      const address = _malloc(size);
      if (!address) {
        failed("no memory for " + size + " bytes");
        return;
      }
      HEAPU8.set(new Uint8Array(bytes), address);
      _kalvor_language_arrived(which, address, size);
    };
    const atHand = page.languageFileAtHand(language);
    if (atHand) hand(atHand);
    else page.languageFile(language).then(hand, failed);
  },

  // The language shown: the page's lang attribute and its own texts.
  kalvor_language_shown__deps: ["$kalvorLanguage"],
  kalvor_language_shown: function(code) {
    const shown = UTF8ToString(code);
    document.documentElement.lang = shown;
    const page = kalvorLanguage.page();
    if (page) page.show(shown);
  },
});
