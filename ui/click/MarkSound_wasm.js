// The page's side of the click at the marks (MarkSound_wasm.cpp), linked into
// the program as an Emscripten JavaScript library.
mergeInto(LibraryManager.library, {
  // Defines on Module:
  // - kalvorMarkSoundWanted(): whether the switch is on, from the page's local
  //   storage; blocked storage (a browser's privacy settings, a sandboxed
  //   frame) reads as off;
  // - kalvorMarkSoundSwitch(on): the switch turned on or off by the student,
  //   remembered, and on, the sound opened in that gesture;
  // - kalvorMarkSoundOpen(): the page's sound, its context made or resumed,
  //   or null in a browser without Web Audio, or one that refuses it;
  // - kalvorMarkSoundAddSwitch(container): puts the switch "Zvuk pri
  //   ryskách" into container (the screen reader's mirror, which only
  //   screen-reader users reach), on or off as the page remembers it.
  kalvor_mark_sound_define: function() {
    var key = "kalvorZvukPriRyskach";
    Module["kalvorMarkSoundWanted"] = function() {
      try {
        return globalThis.localStorage.getItem(key) === "1";
      } catch (e) {
        return false;
      }
    };
    Module["kalvorMarkSoundSwitch"] = function(on) {
      try {
        globalThis.localStorage.setItem(key, on ? "1" : "0");
      } catch (e) {
      }
      if (on) Module["kalvorMarkSoundOpen"]();
    };
    Module["kalvorMarkSoundAddSwitch"] = function(container) {
      var label = document.createElement("label");
      var box = document.createElement("input");
      box.type = "checkbox";
      box.setAttribute("role", "switch");
      box.id = "kalvor-zvuk";
      box.checked = Module["kalvorMarkSoundWanted"]();
      box.addEventListener("change", function() { Module["kalvorMarkSoundSwitch"](box.checked); });
      label.appendChild(box);
      var caption = document.createElement("span");
      caption.textContent = " Zvuk pri ryskách";
      label.appendChild(caption);
      container.appendChild(label);
    };
    Module["kalvorMarkSoundOpen"] = function() {
      try {
        var sound = Module["kalvorMarkSound"];
        if (!sound) {
          var AudioContextClass = globalThis.AudioContext || globalThis.webkitAudioContext;
          if (!AudioContextClass) return null;
          sound = Module["kalvorMarkSound"] = { context: new AudioContextClass(), buffers: [] };
        }
        if (sound.context.state !== "running") sound.context.resume().catch(function() {});
        return sound;
      } catch (e) {
        return null;
      }
    };
  },

  kalvor_mark_sound_wanted: function() { return Module["kalvorMarkSoundWanted"]() ? 1 : 0; },

  kalvor_mark_sound_open: function() { Module["kalvorMarkSoundOpen"](); },

  // Plays `count` samples at `address` (signed 16 bits, at `rate` a second),
  // kept in the page as the buffer of click `which` (0 upper, 1 lower). A
  // browser without Web Audio, or one that refuses it, plays nothing.
  kalvor_mark_sound_play: function(which, address, count, rate) {
    try {
      var sound = Module["kalvorMarkSoundOpen"]();
      if (!sound) return;
      var context = sound.context;
      var buffer = sound.buffers[which];
      if (!buffer) {
        buffer = context.createBuffer(1, count, rate);
        var channel = buffer.getChannelData(0);
        var first = address >> 1;
        for (var i = 0; i < count; i++) channel[i] = HEAP16[first + i] / 32768;
        sound.buffers[which] = buffer;
      }
      var source = context.createBufferSource();
      source.buffer = buffer;
      source.connect(context.destination);
      source.start();
    } catch (e) {
    }
  },
});
