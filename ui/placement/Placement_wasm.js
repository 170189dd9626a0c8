// The page's side of the main window's place (Placement_wasm.cpp), linked
// into the program as an Emscripten JavaScript library: the page's switch
// "Zväčšiť na výšku stránky" in its foot (kalvor.html), which the program
// offers only where the page is larger than the window, and the windows'
// scale, which Qt takes as the page's resolution (Module.qtFontDpi) and
// which the page's canvas carries as data-scale for whoever reads the page.
// The switch's state is kept in the page's local storage under
// kalvorEnlarge, "0" for off; on by default. And the mouse's guard, for
// Qt's window under the mouse.
mergeInto(LibraryManager.library, {
  $kalvorPageFit__deps: ["$kalvorPageStorage"],
  $kalvorPageFit: {
    storageKey: "kalvorEnlarge",
    formerStorageKey: "kalvorZvacsenie",  // where Kalvor kept it before

    // The switch's box, or null on a page without one.
    box: function() {
      return document.querySelector("#enlarge input");
    },

    // Whether the switch is on, as the page remembers it: on by default.
    wanted: function() {
      return kalvorPageStorage.read(kalvorPageFit.storageKey, "1", kalvorPageFit.formerStorageKey) !== "0";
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
    box.closest("#enlarge").classList.toggle("not-offered", !offered);
  },

  // Qt's last window under the mouse kept (Placement_wasm.cpp): whether it
  // may be gone (at the start, and since a window went), and whether the
  // move for Qt alone is being handed to it.
  $kalvorPointerTarget: {
    lost: true,
    moving: false,
  },

  // Listens, before Qt does, to the mouse on Qt's canvas: the first event
  // after the window may have gone is preceded by a move over the main
  // window (Module.kalvorPointerTargetPoint), with the event's buttons and
  // keys, which gives Qt a window under the mouse again. Before the window
  // has a place, the event goes to nobody.
  kalvor_pointer_guard_start__deps: ["$kalvorPointerTarget"],
  kalvor_pointer_guard_start: function() {
    const canvas = (Module["qtContainerElements"] || [])[0];
    if (!canvas) return;
    const guard = function(event) {
      if (!kalvorPointerTarget.lost || kalvorPointerTarget.moving || event.target !== canvas ||
          event.pointerType !== "mouse") return;
      const point = Module["kalvorPointerTargetPoint"]();
      if (!point) {
        event.stopImmediatePropagation();
        return;
      }
      kalvorPointerTarget.lost = false;
      const box = canvas.getBoundingClientRect();
      const move = new PointerEvent("pointermove", {
        pointerId: event.pointerId, pointerType: "mouse", isPrimary: true, button: -1, buttons: event.buttons,
        clientX: box.left + point[0], clientY: box.top + point[1], bubbles: true, cancelable: true,
        ctrlKey: event.ctrlKey, shiftKey: event.shiftKey, altKey: event.altKey, metaKey: event.metaKey,
      });
      Object.defineProperty(move, "offsetX", { value: point[0] });
      Object.defineProperty(move, "offsetY", { value: point[1] });
      kalvorPointerTarget.moving = true;
      try {
        canvas.dispatchEvent(move);
      } finally {
        kalvorPointerTarget.moving = false;
      }
    };
    for (const type of ["pointerdown", "pointermove", "pointerup", "pointerenter", "pointerleave"])
      window.addEventListener(type, guard, true);
  },

  kalvor_pointer_target_lost__deps: ["$kalvorPointerTarget"],
  kalvor_pointer_target_lost: function() {
    kalvorPointerTarget.lost = true;
  },

  // The windows' scale and Qt's resolution for it, which Qt reads when it is
  // told that the resolution changed.
  kalvor_page_set_scale: function(scale, dpi) {
    Module["qtFontDpi"] = dpi;
    for (const element of Module["qtContainerElements"] || []) element.dataset.scale = String(scale);
  },
});
