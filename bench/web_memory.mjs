// Memory over a long use of Kalvor's page in headless Chromium, beside the
// label page (bench/label.html), each in a browser of its own so that each
// has its own renderer process. Kalvor's page is used as a student uses it,
// by mouse and keyboard: each run Start, the stopwatch pressed twice; every
// tenth the settings dialog opened, a diameter typed and OK; every
// twenty-fifth the language switched (Magyar, then back to Slovenčina). The
// label page is left alone. Every few runs both are sampled: the JavaScript
// heap in use after a garbage collection (DevTools' Runtime.getHeapUsage),
// the program's WebAssembly memory (the Memory its instance exports) and
// the top of the program's heap in it, the renderer's resident memory, and
// embind's handles. Prints the samples and the growth from
// the end of the first ten runs to the end; passes or fails nothing.
// Usage: node web_memory.mjs RUNS KALVOR_FOLDER/kalvor.html[?QUERY] LABEL_FOLDER/label.html
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

import { serveFolder } from "../tests/web/server.mjs";
import { Shots, onPage, poll, sleep } from "../tests/web/shots.mjs";
import { launchChromium, rendererMemory } from "./chromium.mjs";

const runs = Number(process.argv[2] ?? 100);
const every = 5;   // runs between samples
const settle = 10; // the runs after which memory should stand still
// (every action has come once by run 50: the language is switched at 25 and
// back at 50)
const work = fs.mkdtempSync(path.join(os.tmpdir(), "kalvor-memory-"));
const shots = new Shots(work);

// Run in the page before its scripts: the program's WebAssembly memory,
// from the instance the page starts, and its Emscripten module, which is
// the object the page gives createQtAppInstance (the program's script
// defines that function as a global).
function keepMemory() {
  window.__kalvorMemory = null;
  window.__kalvorModule = null;
  let create;
  Object.defineProperty(window, "createQtAppInstance", {
    configurable: true,
    get: () => create && function (module, ...rest) {
      window.__kalvorModule = module;
      return create.call(this, module, ...rest);
    },
    set: (value) => { create = value; },
  });
  for (const name of ["instantiate", "instantiateStreaming"]) {
    const instantiate = WebAssembly[name];
    WebAssembly[name] = function (...args) {
      return instantiate.apply(this, args).then((result) => {
        const exports = (result.instance ?? result).exports;
        window.__kalvorMemory ??= Object.values(exports).find((value) => value instanceof WebAssembly.Memory) ?? null;
        return result;
      });
    };
  }
}

async function open(file) {
  const [folder, query = ""] = file.split("?");
  const server = await serveFolder(path.dirname(path.resolve(folder)));
  const browser = await launchChromium();
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  await page.evaluateOnNewDocument(keepMemory);
  const cdp = await page.createCDPSession();
  await page.goto(`${server.origin}/${path.basename(folder)}${query ? "?" + query : ""}`);
  await page.waitForFunction("window.__kalvorMemory !== null", { timeout: 60000, polling: 100 });
  return { server, browser, page, cdp, pid: browser.process().pid };
}

// KiB: the JavaScript heap in use once garbage is collected, the
// WebAssembly memory, the top of the program's heap in it, the renderer
// resident; and the JavaScript values the program holds through embind (its
// handles, which one left unfreed grows). The WebAssembly memory only grows,
// from the 50 MiB Qt starts a program with, so the heap's top is what moves
// first: where a block of 4 MiB comes from, freed at once (the C library's
// allocator takes a block that large from the top of its heap, no hole
// inside being that large).
async function sample(tab) {
  await tab.cdp.send("HeapProfiler.collectGarbage");
  const { usedSize } = await tab.cdp.send("Runtime.getHeapUsage");
  const [wasm, top, handles] = await tab.page.evaluate(() => {
    const module = window.__kalvorModule;
    const block = module._malloc(4 << 20);
    module._free(block);
    return [window.__kalvorMemory.buffer.byteLength, block, module.count_emval_handles?.() ?? NaN];
  });
  return [usedSize / 1024, wasm / 1024, top / 1024, rendererMemory(tab.pid).rss, handles];
}

const kalvor = await open(process.argv[3]);
const label = await open(process.argv[4]);
const { page } = kalvor;
const { main } = await shots.waitForMainWindow(page, "kalvor");
if (!main) throw new Error("Kalvor's main window was never painted");
const click = async (point) => page.mouse.click(...await onPage(page, point));
const language = () => page.evaluate(() => document.documentElement.lang);

async function oneRun(run) {
  await click(main.start);
  await sleep(1500);
  await click(main.stopwatchButton);
  await sleep(1500);
  await click(main.stopwatchButton);
  await sleep(500);
  if (run % 10 === 5) {
    await click(main.settings);
    const { title } = await shots.waitForDialog(page, "settings");
    if (!title) throw new Error(`run ${run}: the settings dialog did not open`);
    // Qt's frame: the client area 26 pixels below the frame's top, which
    // the title bar starts 4 pixels inside of.
    const dialog = { left: title.left, top: title.top + 22 };
    // The diameter (at 184, 16): 3.5 and 3.6 mm by turns; then OK (at 176, 200).
    await click([dialog.left + 204, dialog.top + 26]);
    await page.keyboard.down("Control");
    await page.keyboard.press("KeyA");
    await page.keyboard.up("Control");
    await page.keyboard.type(`3.${5 + Math.floor(run / 10) % 2}`);
    await click([dialog.left + 213, dialog.top + 212]);
    if (!await shots.waitForNoDialog(page, "settings")) throw new Error(`run ${run}: the settings dialog stayed`);
  }
  if (run % 25 === 0) {
    // The language box (at 12, 504, 97 × 25): its list opened, Magyar is
    // below Slovenčina.
    const wanted = Math.floor(run / 25) % 2 ? "hu" : "sk";
    await click([main.client.left + 60, main.client.top + 516]);
    await sleep(500);
    await page.keyboard.press(wanted === "hu" ? "ArrowDown" : "ArrowUp");
    await page.keyboard.press("Enter");
    const now = await poll(language, (shown) => shown === wanted, { timeout: 10000, interval: 100 });
    if (now !== wanted) throw new Error(`run ${run}: the language box did not switch to ${wanted} (${now})`);
  }
}

const began = Date.now();
const samples = [];
const take = async (run) =>
  samples.push([(Date.now() - began) / 1000, run, ...await sample(kalvor), ...await sample(label)]);
await take(0);
for (let run = 1; run <= runs; run++) {
  await oneRun(run);
  if (run % every === 0 || run === runs) await take(run);
}
// The lines the page's mirror of the windows holds: one a run.
const listed = await page.$$eval("#kalvor-reader ul li", (items) =>
  items.filter((item) => /[0-9] ?mm/.test(item.textContent)).length);
for (const tab of [kalvor, label]) {
  await tab.browser.close();
  tab.server.close();
}

const pad = (value, width) => String(value).padStart(width);
const row = (values) => "  " + values.map(([v, w]) => pad(v, w)).join(" ");
console.log(`Memory over ${runs} runs of Kalvor's page in headless Chromium, and of the label page beside it (KiB)`);
console.log("  (each run: Start, the stopwatch twice; every 10th the settings dialog, a diameter typed;");
console.log(`   every 25th the language switched; ${listed} runs in the page's list at the end)`);
console.log("  JS heap: in use after a garbage collection; Wasm: the WebAssembly memory; heap top: the top of");
console.log("  the program's heap in it; renderer: resident; handles: the JavaScript values the program holds");
console.log("  through embind");
console.log(row([["s", 6], ["runs", 5], ["Kalvor JS", 10], ["Wasm", 8], ["heap top", 9], ["renderer", 9], ["handles", 8],
                 ["label JS", 10], ["Wasm", 8], ["heap top", 9], ["renderer", 9], ["handles", 8]]));
for (const [s, run, ...values] of samples)
  console.log(row([[Math.round(s), 6], [run, 5],
                   ...values.map((value, i) => [Math.round(value), [10, 8, 9, 9, 8][i % 5]])]));
// From the first sample at or after run `first` (the first sample, for
// fewer runs) to the last.
function growth(first) {
  const from = samples.find((s) => s[1] >= Math.min(first, runs));
  const to = samples[samples.length - 1];
  const grown = (i) => to[i] - from[i];
  const signed = (n, digits = 0) => (n >= 0 ? "+" : "") + n.toFixed(digits);
  const n = Math.max(1, to[1] - from[1]);
  console.log(`Growth from run ${from[1]} to run ${to[1]}: Kalvor's JS heap ${signed(grown(2))} KiB ` +
              `(${signed(grown(2) / n, 1)} a run), WebAssembly ${signed(grown(3))} KiB, its heap's top ` +
              `${signed(grown(4))} KiB (${signed(grown(4) / n, 1)} a run), renderer ${signed(grown(5))} KiB ` +
              `(${signed(grown(5) / n, 1)} a run), embind's handles ${signed(grown(6))}; the label page's ` +
              `JS heap ${signed(grown(7))} KiB, WebAssembly ${signed(grown(8))} KiB, its heap's top ` +
              `${signed(grown(9))} KiB, renderer ${signed(grown(10))} KiB, embind's handles ${signed(grown(11))}`);
}
growth(settle);
// Once every action has come at least once: the other language shown and
// Slovak again.
if (runs > 50) growth(50);
