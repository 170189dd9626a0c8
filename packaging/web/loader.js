// Starts the program written into this page above it, as Qt's loader starts
// it from kalvor.js and kalvor.wasm: one canvas for Qt's screen, Qt's font
// resolution, and the page's own texts for the loader's states. Nothing is
// fetched, so the page opens from a local file.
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
  if (!webGLSupported()) {
    kalvorPage.showError("Error: WebGL is not supported");
    return;
  }
  kalvorPage.showLoader();
  createQtAppInstance({
    qtContainerElements: [kalvorPage.canvas],
    qtFontDpi: 96,
    // Emscripten reports "Running..." just before main(): Qt's screen takes
    // the canvas's size then, so the canvas must be shown.
    setStatus: function (text) {
      if (text.startsWith("Running")) kalvorPage.showCanvas();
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
