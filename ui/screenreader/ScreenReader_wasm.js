// The page's side of the screen reader's mirror (ScreenReaderMirror_wasm.cpp),
// linked into the program as an Emscripten JavaScript library. The C++ side
// calls the kalvor_mirror_* functions below with the page's elements as
// Emscripten's vals (their handles, read back with Emval); what they share is
// kalvorMirror, which Emscripten links in with them (their __deps) in the
// program's own scope. Nothing of it is defined at run time, and nothing is
// left on the page's window.
//
// The mirror's listeners, made here, reach kalvorMirror and Module from that
// same scope, and call the program back through the functions that
// ScreenReader_wasm.cpp binds on Module (kalvorMirrorPress, kalvorMirrorType,
// kalvorMirrorStep, kalvorMirrorChoose), named in quotes as Emscripten names what is on Module.
mergeInto(LibraryManager.library, {
  $kalvorMirror: {
    // What other parts of the program put below the windows, each a function
    // given the mirror's root: the click's switch (MarkSound_wasm.js), which
    // is the click's own.
    belowWindows: [],

    // Says `text` in the live region `region`: emptied first, and given the
    // text a moment later, so that the same words said twice are spoken twice.
    say: function(region, text) {
      region.textContent = "";
      setTimeout(() => { region.textContent = text; }, 100);
    },

    // Puts what goes below the windows into the mirror's root, and listens
    // there for its buttons, field, spin buttons and choice.
    listen: function(root) {
      for (const addBelow of kalvorMirror.belowWindows) addBelow(root);
      const id = (element) => Number(element.getAttribute("data-qt"));
      root.addEventListener("click", (event) => {
        const button = event.target.closest("button[data-qt]");
        if (button) Module["kalvorMirrorPress"](id(button));
      });
      root.addEventListener("change", (event) => {
        const target = event.target;
        if (target.matches("input[data-qt]")) Module["kalvorMirrorType"](id(target), target.value);
        else if (target.matches("select[data-qt]")) Module["kalvorMirrorChoose"](id(target), target.selectedIndex);
      });
      root.addEventListener("keydown", (event) => {
        const spin = event.target.closest("[role=spinbutton][data-qt]");
        if (!spin || !["ArrowUp", "ArrowDown", "PageUp", "PageDown", "Home", "End"].includes(event.key)) return;
        event.preventDefault();
        Module["kalvorMirrorStep"](id(spin), event.key);
      });
    },
  },

  // The mirror's root is in the page: its listeners, and below its windows
  // what goes there.
  kalvor_mirror_listen__deps: ["$kalvorMirror", "$Emval"],
  kalvor_mirror_listen: function(root) { kalvorMirror.listen(Emval.toValue(root)); },

  // Says `text` (a JavaScript string) in the live region `region`.
  kalvor_mirror_say__deps: ["$kalvorMirror", "$Emval"],
  kalvor_mirror_say: function(region, text) { kalvorMirror.say(Emval.toValue(region), Emval.toValue(text)); },
});
