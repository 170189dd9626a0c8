// The page's side of the click at the marks (MarkSound_wasm.cpp), linked into
// the program as an Emscripten JavaScript library. The C++ side calls the
// kalvor_mark_sound_* functions below; what they share is kalvorMarkSound,
// which Emscripten links in with them (their __deps) in the program's own
// scope, where the switch's listener, made here, reaches it too. Nothing of
// it is defined at run time, and nothing is left on the page's window.
mergeInto(LibraryManager.library, {
  // The switch "Zvuk pri ryskách" and the page's sound. The switch goes into
  // the screen reader's mirror (ScreenReader_wasm.js), which only
  // screen-reader users reach, below the windows: the mirror is handed it as
  // the program is loaded, and puts it there when it is made.
  $kalvorMarkSound__deps: ["$kalvorMirror", "$kalvorPageStorage"],
  $kalvorMarkSound__postset: "kalvorMirror.belowWindows.push(kalvorMarkSound.addSwitch);",
  $kalvorMarkSound: {
    // Where the page's local storage keeps the switch: "1" for on; and where
    // Kalvor kept it before.
    storageKey: "kalvorSoundAtMarks",
    formerStorageKey: "kalvorZvukPriRyskach",

    // The page's sound once opened: its one AudioContext, and the clicks'
    // AudioBuffers, made at their first click.
    sound: null,

    // Whether the switch is on, as the page remembers it: off by default.
    wanted: function() {
      return kalvorPageStorage.read(kalvorMarkSound.storageKey, "0", kalvorMarkSound.formerStorageKey) === "1";
    },

    // The switch turned on or off by the student: remembered, and on, the
    // sound opened in that gesture.
    switchTo: function(on) {
      kalvorPageStorage.write(kalvorMarkSound.storageKey, on ? "1" : "0");
      if (on) kalvorMarkSound.open();
    },

    // Puts the switch into `container`, on or off as the page remembers it.
    addSwitch: function(container) {
      const label = document.createElement("label");
      const box = document.createElement("input");
      box.type = "checkbox";
      box.setAttribute("role", "switch");
      box.id = "kalvor-sound";
      box.checked = kalvorMarkSound.wanted();
      box.addEventListener("change", () => kalvorMarkSound.switchTo(box.checked));
      label.appendChild(box);
      const caption = document.createElement("span");
      // In the language the page shows (kalvorPageTexts, the page's own),
      // and again whenever it changes; Slovak on a page without its texts.
      const write = (text) => { caption.textContent = " " + text; };
      if (typeof kalvorPageTexts === "object" && kalvorPageTexts)
        kalvorPageTexts.follow(() => write(kalvorPageTexts.soundSwitch()));
      else
        write("Zvuk pri ryskách");
      label.appendChild(caption);
      container.appendChild(label);
    },

    // The page's sound, its context made or resumed, or null in a browser
    // without Web Audio, or one that refuses it.
    open: function() {
      try {
        if (!kalvorMarkSound.sound) {
          const AudioContextClass = globalThis.AudioContext || globalThis.webkitAudioContext;
          if (!AudioContextClass) return null;
          kalvorMarkSound.sound = { context: new AudioContextClass(), buffers: [] };
        }
        const sound = kalvorMarkSound.sound;
        if (sound.context.state !== "running") {
          sound.context.resume().catch(() => {
            // Refused (outside the student's gesture, or a closed context):
            // the clicks stay silent until a later gesture resumes it, as
            // in a browser without Web Audio; the program goes on as is.
          });
        }
        return sound;
      } catch {
        // A browser that refuses to make the context plays no click.
        return null;
      }
    },
  },

  kalvor_mark_sound_wanted__deps: ["$kalvorMarkSound"],
  kalvor_mark_sound_wanted: function() { return kalvorMarkSound.wanted() ? 1 : 0; },

  kalvor_mark_sound_open__deps: ["$kalvorMarkSound"],
  kalvor_mark_sound_open: function() { kalvorMarkSound.open(); },

  // Plays `count` samples at `address` (signed 16 bits, at `rate` a second),
  // kept in the page as the buffer of click `which` (0 upper, 1 lower). A
  // browser without Web Audio, or one that refuses it, plays nothing.
  kalvor_mark_sound_play__deps: ["$kalvorMarkSound"],
  kalvor_mark_sound_play: function(which, address, count, rate) {
    try {
      const sound = kalvorMarkSound.open();
      if (!sound) return;
      const context = sound.context;
      let buffer = sound.buffers[which];
      if (!buffer) {
        buffer = context.createBuffer(1, count, rate);
        const channel = buffer.getChannelData(0);
        const first = address >> 1;
        for (let i = 0; i < count; i++) channel[i] = HEAP16[first + i] / 32768;
        sound.buffers[which] = buffer;
      }
      const source = context.createBufferSource();
      source.buffer = buffer;
      source.connect(context.destination);
      source.start();
    } catch (error) {
      // The run goes on without its click; the console says why.
      console.warn("Kalvor: the click at the mark was not played:", error);
    }
  },
});
