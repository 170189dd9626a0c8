// Starts the program (kalvor.js, which the page loads just before this, or
// which the page in one file carries above it with its WebAssembly inside):
// one canvas for Qt's screen, Qt's font resolution, and the page's own texts
// for the loader's states. It runs no text as code, so the page's content
// security policy needs to allow only its own scripts and WebAssembly.
(function () {
  function webGLSupported() {
    const canvas = document.createElement("canvas");
    return !!(window.WebGLRenderingContext &&
              (canvas.getContext("webgl") || canvas.getContext("experimental-webgl")));
  }
  if (typeof WebAssembly !== "object") {
    kalvorPage.showError("Error: WebAssembly is not supported");
    return;
  }
  // kalvor.js did not arrive (or is not this page's).
  if (typeof createQtAppInstance !== "function") {
    kalvorPage.showError("");
    return;
  }
  if (!webGLSupported()) {
    kalvorPage.showError("Error: WebGL is not supported");
    return;
  }
  // The served page, an installable web app (it links its manifest), keeps
  // its files for use without the network. The worker starts once the
  // program runs, so that its requests wait for none of the program's own.
  function keepOffline() {
    if (document.querySelector("link[rel=manifest]") && "serviceWorker" in navigator)
      navigator.serviceWorker.register("service-worker.js").catch(function () {});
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
        keepOffline();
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
    kalvorPage.showError(String(error));
  });
})();
