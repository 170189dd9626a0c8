// The page's side of the language (Language_wasm.cpp), linked into the
// program as an Emscripten JavaScript library: the language a teacher's
// link fixes (kalvor.html?lang=hu), the student's last choice, kept in the
// page's local storage under kalvorJazyk, and the browser's preferred
// languages; and the page's lang attribute, which tells a screen reader
// the voice to read the page in.
mergeInto(LibraryManager.library, {
  $kalvorLanguage__deps: ["$kalvorPageStorage"],
  $kalvorLanguage: {
    storageKey: "kalvorJazyk",
  },

  // What the page asks for, put where the program reads it
  // (Module.kalvorLanguageWish): the link's language, the kept one (either
  // may be empty), and the browser's languages, most wanted first.
  kalvor_language_read_wish__deps: ["$kalvorLanguage"],
  kalvor_language_read_wish: function() {
    let fixed = "";
    try {
      fixed = new URLSearchParams(globalThis.location.search).get("lang") || "";
    } catch {
      // A page without a location's query: no language fixed.
    }
    const preferred = globalThis.navigator.languages && globalThis.navigator.languages.length
      ? Array.from(globalThis.navigator.languages)
      : [globalThis.navigator.language || ""];
    Module["kalvorLanguageWish"] = {
      fixed: fixed,
      kept: kalvorPageStorage.read(kalvorLanguage.storageKey, ""),
      preferred: preferred.join(","),
    };
  },

  kalvor_language_remember__deps: ["$kalvorLanguage"],
  kalvor_language_remember: function(code) {
    kalvorPageStorage.write(kalvorLanguage.storageKey, UTF8ToString(code));
  },

  // The language shown: the page's lang attribute, and the page's own texts
  // (kalvorPageTexts, packaging/web/page-texts.js, on a page that has them).
  kalvor_language_shown: function(code) {
    const shown = UTF8ToString(code);
    document.documentElement.lang = shown;
    if (typeof kalvorPageTexts === "object" && kalvorPageTexts !== null) kalvorPageTexts.show(shown);
  },
});
