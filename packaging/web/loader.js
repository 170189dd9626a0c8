// Starts the program (kalvor.js, which the page loads just before this, or
// which the page in one file carries above it with its WebAssembly inside):
// one canvas for Qt's screen, Qt's font resolution, and the loader's states
// shown by the page in its own words. When the program cannot start, the
// loader tells the page why by one of these reasons, which the page turns
// into its text:
//   "no-webassembly"  the browser has no WebAssembly;
//   "no-program"      kalvor.js did not arrive (or is not this page's);
//   "no-webgl"        the browser gives the page no WebGL;
//   "start-failed"    the program failed as it started.
// It runs no text as code, so the page's content security policy needs to
// allow only its own scripts and WebAssembly.
(function () {
  function webGLSupported() {
    const canvas = document.createElement("canvas");
    return !!(window.WebGLRenderingContext &&
              (canvas.getContext("webgl") || canvas.getContext("experimental-webgl")));
  }
  if (typeof WebAssembly !== "object") {
    kalvorPage.showError("no-webassembly");
    return;
  }
  if (typeof createQtAppInstance !== "function") {
    kalvorPage.showError("no-program");
    return;
  }
  if (!webGLSupported()) {
    kalvorPage.showError("no-webgl");
    return;
  }
  // The served page, an installable web app (it links its manifest), keeps
  // its files for use without the network. The worker starts once the
  // program's window is painted, so that neither its requests nor its start
  // hold up the program's.
  function keepOffline() {
    if (document.querySelector("link[rel=manifest]") && "serviceWorker" in navigator)
      navigator.serviceWorker.register("service-worker.js").catch(function (error) {
        // The page runs on as it is, only not kept for use offline.
        console.warn("Kalvor: the page is not kept for use offline:", error);
      });
  }
  // Qt asks the browser about the clipboard's permissions as it starts
  // ("clipboard-read", "clipboard-write") and never reads the answers. An
  // engine that knows no such permission (WebKit: Safari, every browser on
  // iPads) refuses, and each unread refusal is reported as the page's error.
  // The answers are read here: refused, the program goes on without them,
  // as it does in Firefox, which Qt does not ask.
  if (navigator.permissions && typeof navigator.permissions.query === "function") {
    const query = navigator.permissions.query.bind(navigator.permissions);
    navigator.permissions.query = function (descriptor) {
      const answer = query(descriptor);
      if (answer && typeof answer.catch === "function") answer.catch(function () {});
      return answer;
    };
  }
  kalvorPage.showLoader();
  createQtAppInstance({
    qtContainerElements: [kalvorPage.canvas],
    qtFontDpi: 96,
    // Emscripten reports "Running..." just before main(): Qt's screen takes
    // the canvas's size then, so the canvas must be shown.
    setStatus: function (text) {
      if (text.startsWith("Running")) {
        kalvorPage.showCanvas();
        // main() runs in the next task and asks for the window's first
        // frame; the browser draws it at an animation frame, one of the next
        // two, and the worker is registered in a task after that.
        requestAnimationFrame(function () {
          requestAnimationFrame(function () { setTimeout(keepOffline, 0); });
        });
      }
    },
    print: function () {},
    printErr: function (text) { console.warn(text); },
    onAbort: function () { kalvorPage.showExit(); },
    // Qt keeps running after main() returns; only a failure ends it.
    quit: function (code) {
      if (code !== 0) kalvorPage.showExit();
    },
  }).catch(function (error) {
    // The program's failure as Emscripten's run time reports it, in
    // English: one that names WebGL or WebAssembly is the browser's.
    const text = String(error);
    if (/WebGL/.test(text)) kalvorPage.showError("no-webgl");
    else if (/WebAssembly/.test(text)) kalvorPage.showError("no-webassembly");
    else kalvorPage.showError("start-failed");
  });
})();
