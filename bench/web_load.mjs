// Loads pages in the system's headless Chromium, each time in a fresh
// browser context (nothing cached), and prints per page, as medians with
// their ranges over the loads:
// - the bytes the page's requests bring, as the files are and as a web
//   server sends them compressed with gzip (level 6, the usual default),
//   and what the server sent in all, the service worker's fetches included;
// - the time from navigation to the end of the first frame that shows the
//   window's client area (read back from the canvas after every frame), and
//   its phases: the program's WebAssembly asked for, fetched, then
//   compiled and instantiated, then from there the program's start (its
//   main, its fonts, its windows built, laid out and painted) to that frame;
//   and when the page registered its service worker, if it did;
// - the memory of the page's renderer process (resident, and its peak) and
//   of the program's WebAssembly memory, a second after that frame.
// Prints figures; passes or fails nothing.
// Usage: node web_load.mjs LOADS NAME=FOLDER/PAGE.html[?QUERY][:R,G,B:RUN] ...
//   the page is painted when a row of the canvas holds RUN pixels in a row
//   of the colour R,G,B (by default 100 black ones).
import path from "node:path";

import { serveFolder } from "../tests/web/server.mjs";
import { launchChromium, rendererMemory } from "./chromium.mjs";

const loads = Number(process.argv[2]);
const pages = process.argv.slice(3).map((arg) => {
  const at = arg.indexOf("=");
  const [name, rest] = [arg.slice(0, at), arg.slice(at + 1)];
  const [file, colour = "0,0,0", run = "100"] = rest.split(":");
  return { name, dir: path.dirname(path.resolve(file)), file: path.basename(file),
           colour: colour.split(",").map(Number), run: Number(run), samples: [] };
});

// Each page's folder on a port of its own, served as a static web server
// serves it (the page test's server, tests/web/server.mjs): gzip when the
// browser accepts it, the files' dates, and "not modified" to a browser that
// asks about the copy it has. Counts the bytes sent.
let sent = 0;
for (const page of pages) {
  page.server = await serveFolder(page.dir, { asWebServer: true, sent: (bytes) => { sent += bytes; } });
  page.url = `${page.server.origin}/${page.file}`;
}

// After every animation frame that drew, the canvas is read back; the first
// one with the window's client area marks the time.
function watchPaint(colour, run) {
  window.__kalvorPainted = null;
  window.__kalvorCompiled = null;
  window.__kalvorWorker = null;
  // The program's WebAssembly memory, from the instance the page starts.
  window.__kalvorMemory = null;
  for (const name of ["instantiate", "instantiateStreaming"]) {
    const instantiate = WebAssembly[name];
    WebAssembly[name] = function (...args) {
      return instantiate.apply(this, args).then((result) => {
        if (window.__kalvorCompiled === null) window.__kalvorCompiled = performance.now();
        const exports = (result.instance ?? result).exports;
        window.__kalvorMemory = Object.values(exports).find((value) => value instanceof WebAssembly.Memory) ?? null;
        return result;
      });
    };
  }
  if (navigator.serviceWorker) {
    const register = navigator.serviceWorker.register;
    navigator.serviceWorker.register = function (...args) {
      if (window.__kalvorWorker === null) window.__kalvorWorker = performance.now();
      return register.apply(this, args);
    };
  }
  let pending = false;
  const hits = (gl) => {
    const { drawingBufferWidth: w, drawingBufferHeight: h } = gl;
    const pixels = new Uint8Array(w * h * 4);
    const bound = gl.getParameter(gl.FRAMEBUFFER_BINDING);
    gl.bindFramebuffer(gl.FRAMEBUFFER, null);
    gl.readPixels(0, 0, w, h, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    gl.bindFramebuffer(gl.FRAMEBUFFER, bound);
    for (let y = 0; y < h; y++) {
      let n = 0;
      for (let x = 0; x < w; x++) {
        const i = 4 * (y * w + x);
        n = pixels[i] === colour[0] && pixels[i + 1] === colour[1] && pixels[i + 2] === colour[2] ? n + 1 : 0;
        if (n === run) return true;
      }
    }
    return false;
  };
  for (const proto of [WebGLRenderingContext.prototype, WebGL2RenderingContext.prototype])
    for (const name of ["drawArrays", "drawElements"]) {
      const draw = proto[name];
      proto[name] = function (...args) {
        const result = draw.apply(this, args);
        if (window.__kalvorPainted === null && !pending) {
          pending = true;
          queueMicrotask(() => {
            pending = false;
            if (window.__kalvorPainted === null && hits(this)) window.__kalvorPainted = performance.now();
          });
        }
        return result;
      };
    }
}

const browser = await launchChromium();
const browserPid = browser.process().pid;

async function loadOnce(page) {
  const context = await browser.createBrowserContext();
  const tab = await context.newPage();
  await tab.setViewport({ width: 1280, height: 800 });
  const client = await tab.createCDPSession();
  await client.send("Network.enable");
  let raw = 0;
  let wire = 0;
  client.on("Network.dataReceived", (event) => { raw += event.dataLength; });
  client.on("Network.loadingFinished", (event) => { wire += event.encodedDataLength; });
  await tab.evaluateOnNewDocument(watchPaint, page.colour, page.run);
  sent = 0;
  await tab.goto(page.url, { waitUntil: "load" });
  await tab.waitForFunction("window.__kalvorPainted !== null", { timeout: 30000, polling: 20 });
  const painted = await tab.evaluate("window.__kalvorPainted");
  const compiled = await tab.evaluate("window.__kalvorCompiled");
  const [asked, fetched] = await tab.evaluate(() => {
    const wasm = performance.getEntriesByType("resource").find((entry) => /\.wasm(\?|$)/.test(entry.name));
    return wasm ? [wasm.startTime, wasm.responseEnd] : [null, null];
  });
  const worker = await tab.evaluate("window.__kalvorWorker");
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const memory = rendererMemory(browserPid);
  const wasm = await tab.evaluate("window.__kalvorMemory ? window.__kalvorMemory.buffer.byteLength : 0");
  const sample = { painted, asked, fetched, compiled, worker, raw, wire, sent, rss: memory.rss, hwm: memory.hwm, wasm };
  await context.close();
  return sample;
}

// Alternately, so that both pages meet the same state of the machine.
for (let i = 0; i < loads; i++)
  for (const page of pages) page.samples.push(await loadOnce(page));
await browser.close();
for (const page of pages) page.server.close();

function spread(values, format) {
  const v = [...values].sort((a, b) => a - b);
  const n = v.length;
  const median = n % 2 ? v[(n - 1) / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  return `${format(median)} (${format(v[0])}–${format(v[n - 1])})`;
}
const mb = (bytes) => (bytes / 1e6).toFixed(2) + " MB";
const ms = (t) => Math.round(t) + " ms";
const mib = (kb) => (kb / 1024).toFixed(0) + " MiB";
console.log(`${loads} loads of each page, alternately, each in a fresh browser context; median (range)`);
for (const page of pages) {
  const s = page.samples;
  console.log(`${page.name}:`);
  console.log(`  bytes of the page's requests: ${spread(s.map((x) => x.raw), mb)} as files, ` +
              `${spread(s.map((x) => x.wire), mb)} over the wire with gzip`);
  console.log(`  sent by the server in all:    ${spread(s.map((x) => x.sent), mb)}`);
  console.log(`  navigation to painted:        ${spread(s.map((x) => x.painted), ms)}`);
  console.log(`  - to the WebAssembly asked for: ${spread(s.map((x) => x.asked), ms)}`);
  console.log(`  - then fetched:               ${spread(s.map((x) => x.fetched - x.asked), ms)}`);
  console.log(`  - then compiled:              ${spread(s.map((x) => x.compiled - x.fetched), ms)}`);
  console.log(`  - then the program's start to painted: ${spread(s.map((x) => x.painted - x.compiled), ms)}`);
  if (s.every((x) => x.worker !== null))
    console.log(`  service worker registered:    ${spread(s.map((x) => x.worker - x.painted), ms)} after painted`);
  console.log(`  renderer memory:              ${spread(s.map((x) => x.rss), mib)} resident, ` +
              `peak ${spread(s.map((x) => x.hwm), mib)}`);
  console.log(`  WebAssembly memory:           ${spread(s.map((x) => x.wasm / 1024), mib)}`);
}
