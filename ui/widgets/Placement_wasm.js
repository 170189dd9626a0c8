// The page's side of the main window's place (Placement_wasm.cpp), linked
// into the program as an Emscripten JavaScript library: the page's switch
// "Zväčšiť na výšku stránky" in its foot (kalvor.html), which the program
// offers only where the page is larger than the window, and the windows'
// scale, which Qt takes as the page's resolution (Module.qtFontDpi) and
// which the page's canvas carries as data-scale for whoever reads the page.
// The switch's state is kept in the page's local storage under
// kalvorZvacsenie, "0" for off; on by default.
mergeInto(LibraryManager.library, {
  $kalvorPageFit__deps: ["$kalvorPageStorage"],
  $kalvorPageFit: {
    storageKey: "kalvorZvacsenie",

    // The switch's box, or null on a page without one.
    box: function() {
      return document.querySelector("#zvacsenie input");
    },

    // Whether the switch is on, as the page remembers it: on by default.
    wanted: function() {
      return kalvorPageStorage.read(kalvorPageFit.storageKey, "1") !== "0";
    },

    // The switch turned by the student: remembered, and the window placed
    // anew at once.
    switchTo: function(on) {
      kalvorPageStorage.write(kalvorPageFit.storageKey, on ? "1" : "0");
      Module["kalvorPlaceMainWindow"]();
    },

    listening: false,
  },

  kalvor_page_fit_wanted__deps: ["$kalvorPageFit"],
  kalvor_page_fit_wanted: function() {
    const box = kalvorPageFit.box();
    return (box && kalvorPageFit.listening ? box.checked : kalvorPageFit.wanted()) ? 1 : 0;
  },

  // Shows the switch, as the page remembers it, or hides it.
  kalvor_page_fit_offer__deps: ["$kalvorPageFit"],
  kalvor_page_fit_offer: function(offered) {
    const box = kalvorPageFit.box();
    if (!box) return;
    if (!kalvorPageFit.listening) {
      box.checked = kalvorPageFit.wanted();
      box.addEventListener("change", () => kalvorPageFit.switchTo(box.checked));
      kalvorPageFit.listening = true;
    }
    box.closest("#zvacsenie").classList.toggle("neponuknute", !offered);
  },

  // The windows' scale and Qt's resolution for it, which Qt reads when it is
  // told that the resolution changed.
  kalvor_page_set_scale: function(scale, dpi) {
    Module["qtFontDpi"] = dpi;
    for (const element of Module["qtContainerElements"] || []) element.dataset.scale = String(scale);
  },
});
