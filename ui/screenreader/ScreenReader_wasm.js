// The page's side of the screen reader's mirror (ScreenReaderMirror_wasm.cpp),
// linked into the program as an Emscripten JavaScript library: the live
// regions' speech, and one listener on the mirror for its buttons, field,
// spin buttons, which calls the program back through the functions
// ScreenReader_wasm.cpp binds on Module (kalvorMirrorPress,
// kalvorMirrorType, kalvorMirrorStep). Below the windows it puts the click's
// switch, which is the click's own (MarkSound_wasm.js).
mergeInto(LibraryManager.library, {
  kalvor_mirror_define_page_side: function() {
    const module = Module;
    globalThis.kalvorMirrorSay = function(region, text) {
      region.textContent = "";
      setTimeout(function() { region.textContent = text; }, 100);
    };
    // Listens on the mirror's root, and puts the click's switch into it,
    // below the windows, where the click's page side is defined.
    globalThis.kalvorMirrorListen = function(root) {
      if (module["kalvorMarkSoundAddSwitch"]) module["kalvorMarkSoundAddSwitch"](root);
      const id = function(element) { return Number(element.getAttribute("data-qt")); };
      root.addEventListener("click", function(event) {
        const button = event.target.closest("button[data-qt]");
        if (button) module.kalvorMirrorPress(id(button));
      });
      root.addEventListener("change", function(event) {
        const target = event.target;
        if (target.matches("input[data-qt]")) module.kalvorMirrorType(id(target), target.value);
      });
      root.addEventListener("keydown", function(event) {
        const spin = event.target.closest("[role=spinbutton][data-qt]");
        if (!spin || ["ArrowUp", "ArrowDown", "PageUp", "PageDown", "Home", "End"].indexOf(event.key) < 0) return;
        event.preventDefault();
        module.kalvorMirrorStep(id(spin), event.key);
      });
    };
  },
});
