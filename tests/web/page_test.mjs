// Kalvor's page in the system's headless Chromium, driven over the DevTools
// protocol by puppeteer-core: the page is served on 127.0.0.1 from the built
// folder (server.mjs), started, clicked where the buttons are and read back
// from screenshots (shots.mjs): tests/window_probe.sh finds the main window,
// its marks, the ball and the stopwatch's reading (OCR with tesseract), as
// it does for the real-window tests under Xvfb and Wine.
// The page in one file is opened from the file itself, with no server.
// One scenario a run (the list is at the end: desktop, offline, updates,
// small-screen, large-screen, one-file, language, language-switch,
// screen-reader, phone, chromebook, language-phone).
// Usage: node page_test.mjs SCENARIO PAGE_FOLDER ONE_FILE_PAGE [SCREENSHOT_FOLDER]
import crypto from "node:crypto";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

import { launchChromium } from "./drive.mjs";
import { schoolServer, serveFolder } from "./server.mjs";
import { check, endChecks, injectedScriptRuns, lowerMarkRow, lowerMarkRowAt, upperMarkRow } from "./checks.mjs";
import { languages, ocrLanguages, tr } from "./translations.mjs";
import { onPage, poll, Shots, sleep, windowScale } from "./shots.mjs";

const scenario = process.argv[2] ?? "";
const pageDir = path.resolve(process.argv[3] ?? "build/web/page");
const oneFile = path.resolve(process.argv[4] ?? "build/web/kalvor-1.0.0.html");
const keepDir = process.argv[5];
const work = fs.mkdtempSync(path.join(os.tmpdir(), "kalvor-page-"));
const shots = new Shots(work, keepDir);

// The page's folder, as any web server would serve it.
const server = await serveFolder(pageDir);
const origin = server.origin;

// A click or a tap on a point of the windows, such as a button's middle.
const click = async (page, point) => page.mouse.click(...await onPage(page, point));
const tapAt = async (page, point) => page.touchscreen.tap(...await onPage(page, point));

// Settings opens the settings dialog, read off its title bar.
async function openSettings(page, main, what) {
  await click(page, main.settings);
  const { shot, title } = await shots.waitForDialog(page, what);
  const text = title ? shot.titleText(title) : "";
  check(/Zadaj pociatocne hodnoty/.test(text),
        `${what}: Settings opens the dialog "Zadaj pociatocne hodnoty" (read: ${JSON.stringify(text.trim())})`);
  return { shot, title };
}

// Touch devices that students carry: an Android phone (3 device pixels to
// the CSS pixel) and a Chromebook with a touch screen in tablet mode, which
// reads as Linux. Both are driven by touch alone; the on-screen keyboard is
// played as Chromium gets it from one: characters committed one at a time
// (Input.insertText) and the other keys as key presses with the browser's
// key names and no key code of a physical key.
const touchDevices = [
  { what: "phone", width: 390, height: 844, scale: 3, mobile: true, touch: true,
    userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 " +
               "(KHTML, like Gecko) Chrome/156.0.0.0 Mobile Safari/537.36",
    platform: "Linux armv8l" },
  { what: "chromebook", width: 1280, height: 800, scale: 1, mobile: false, touch: true,
    userAgent: "Mozilla/5.0 (X11; CrOS x86_64 16181.61.0) AppleWebKit/537.36 " +
               "(KHTML, like Gecko) Chrome/156.0.0.0 Safari/537.36",
    platform: "Linux x86_64" },
];

// A tap in the settings dialog, whose client area starts at origin.
async function tap(page, origin, x, y) {
  await tapAt(page, [origin.left + x, origin.top + y]);
}

// A key of the on-screen keyboard that types no character. Keys and
// characters come one at a time, a tenth of a second apart, as a person
// types them: each handled by the program before the next comes.
const keyCodes = { Backspace: 8, Enter: 13, ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40 };
async function keyboardKey(cdp, key) {
  const event = { key, code: "", windowsVirtualKeyCode: keyCodes[key], nativeVirtualKeyCode: keyCodes[key] };
  await cdp.send("Input.dispatchKeyEvent", { type: "rawKeyDown", ...event });
  await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", ...event });
  await sleep(100);
}
async function keyboardText(cdp, text) {
  for (const character of text) {
    await cdp.send("Input.insertText", { text: character });
    await sleep(100);
  }
}

// The element that has the page's focus: Qt's hidden input when the
// on-screen keyboard is asked for.
const focusedInput = (page) => page.evaluate(() => {
  const e = document.activeElement;
  return e && e.tagName === "INPUT"
    ? { inputMode: e.inputMode, autocapitalize: e.autocapitalize, autocorrect: e.getAttribute("autocorrect") }
    : null;
});
// The input that the page's focus comes to once a tap asks for the on-screen
// keyboard of `inputMode` (or the one it has when none comes).
const keyboardFor = (page, inputMode) =>
  poll(() => focusedInput(page), (input) => input?.inputMode === inputMode, { timeout: 5000, interval: 100 });

// The lines of the list as the page's mirror of the windows holds them: the
// program has listed a run when its line is there.
const mirroredLines = (page) =>
  page.$$eval("#kalvor-reader ul li", (items) => items.map((item) => item.textContent));
const runsListed = async (page) => (await mirroredLines(page)).filter((line) => /[0-9] ?mm/.test(line)).length;

// A list holding `count` diameters, read off shots of the main window
// `main` until it does (or for `timeout` ms): the shot and what it read.
async function waitForListed(page, main, count, what, timeout = 15000) {
  return poll(async () => {
    const shot = await shots.take(page, what);
    return { shot, list: shot.listedDiameters(main) };
  }, ({ list }) => list.diameters.length >= count, { timeout, interval: 200 });
}

async function touchDevice(device) {
  const { what } = device;
  const opened = await openPage(device.width, device.height, what, device);
  const { page, main } = opened;
  if (!main) return opened;
  check(await page.evaluate(() => navigator.maxTouchPoints >= 1), `${what}: the page sees a touch screen`);
  const cdp = await page.createCDPSession();

  // One tap on Start, one on the stopwatch at each mark: one run, one interval.
  // The waits are the run's own times, what the checks measure: the ball
  // falls 4 s before the stopwatch starts, the taps on it are 2 s apart,
  // and the display is read a second after it stopped.
  await tapAt(page, main.start);
  await sleep(4000);
  await tapAt(page, main.stopwatchButton);
  await sleep(2000);
  await tapAt(page, main.stopwatchButton);
  await sleep(1000);
  let shot = await shots.take(page, `${what}-run`);
  // The reading always has two decimals: where OCR loses the small point at
  // a high pixel ratio, the digits still tell the seconds.
  const time = shot.main({ client: main.client, stopwatch: true })?.stopwatch ?? "";
  const seconds = /^[0-9]+\.?[0-9][0-9]$/.test(time) ? Number(time.replace(".", "")) / 100 : NaN;
  check(seconds >= 1.5 && seconds <= 3.5, `${what}: taps on the stopwatch 2 s apart read ${time} s`);
  let list = shot.listedDiameters(main);
  check(list.diameters.length === 1 && list.diameters[0] === 2.8,
        `${what}: one tap on Start, one line "2,8 mm" in the list (read: ${JSON.stringify(list.text.trim())})`);

  // The settings, by touch and the on-screen keyboard.
  await tapAt(page, main.settings);
  const { title } = await shots.waitForDialog(page, what);
  check(title !== null, `${what}: a tap on Nastavenia opens the dialog`);
  if (!title) return opened;
  // Qt's frame: the title bar (18 pixels) starts 4 pixels inside the frame,
  // the client area 26 pixels below the frame's top, at every scale.
  const dialog = { left: title.left, top: title.top + 22 };

  // The distance (at 184, 40): erased and typed anew, then one step up with
  // the keyboard's arrow and one down with a tap on the box's lower arrow.
  await tap(page, dialog, 200, 51);
  const distanceInput = await keyboardFor(page, "numeric");
  // (The browser reads autocapitalize="off" back as "none".)
  check(distanceInput?.inputMode === "numeric" && distanceInput.autocapitalize === "none" &&
        distanceInput.autocorrect === "off",
        `${what}: a tap on the distance opens a number pad (${JSON.stringify(distanceInput)})`);
  for (let i = 0; i < 3; i++) await keyboardKey(cdp, "ArrowRight");
  await keyboardKey(cdp, "Backspace");
  await keyboardKey(cdp, "Backspace");
  await keyboardText(cdp, "30");
  await keyboardKey(cdp, "ArrowUp");
  shot = await shots.take(page, `${what}-stepped`);
  const stepped = shot.distanceIn(dialog);
  check(stepped === "35", `${what}: the keyboard's arrow up steps 30 to 35 (read: ${JSON.stringify(stepped)})`);
  await tap(page, dialog, 234, 57);
  await poll(async () => (await shots.take(page, `${what}-step-down`)).distanceIn(dialog),
             (distance) => distance !== stepped, { timeout: 5000, interval: 100 });

  // The diameter (at 184, 16): 3.5 becomes 5.0.
  await tap(page, dialog, 200, 26);
  const diameterInput = await keyboardFor(page, "decimal");
  check(diameterInput?.inputMode === "decimal" && diameterInput.autocapitalize === "none",
        `${what}: a tap on the diameter opens a number pad with a decimal point (${JSON.stringify(diameterInput)})`);
  for (let i = 0; i < 3; i++) await keyboardKey(cdp, "ArrowRight");
  for (let i = 0; i < 3; i++) await keyboardKey(cdp, "Backspace");
  await keyboardText(cdp, "5.0");
  shot = await shots.take(page, `${what}-typed`);
  const typed = [shot.diameterIn(dialog), shot.distanceIn(dialog)];
  check(typed[0] === "5.0" && typed[1] === "30",
        `${what}: the fields show 5.0 typed and 30 after a tap on the lower arrow (read: ${JSON.stringify(typed)})`);

  // OK (at 176, 200), then Start: the lower mark stands 30 cm below the
  // upper one, and the new diameter is near 5 mm.
  await tap(page, dialog, 213, 212);
  check(await shots.waitForNoDialog(page, what), `${what}: a tap on OK closes the dialog`);
  await tapAt(page, main.start);
  ({ shot, list } = await waitForListed(page, main, 2, `${what}-second-run`));
  const marks = shot.main({ client: main.client })?.marks ?? [];
  check(marks.includes(lowerMarkRowAt(30)) && !marks.includes(lowerMarkRow),
        `${what}: the lower mark moved to 30 cm (y = ${lowerMarkRowAt(30)})`);
  check(list.diameters.length === 2 && list.diameters[1] >= 4 && list.diameters[1] <= 6,
        `${what}: the second run's ball is near 5.0 mm (read: ${JSON.stringify(list.text.trim())})`);

  // The list takes a note in letters, from the full keyboard (a tap in its
  // lower half).
  await tapAt(page, [main.list[0] + 48, main.list[1] + 89]);
  const listInput = await keyboardFor(page, "text");
  check(listInput?.inputMode === "text", `${what}: a tap on the list opens the letters (${JSON.stringify(listInput)})`);
  await keyboardText(cdp, " ok");
  // Enter takes the text cursor off the note's line: beside the "k" it is
  // read as part of the letter ("oK").
  await keyboardKey(cdp, "Enter");
  shot = await shots.take(page, `${what}-note`);
  list = shot.listedDiameters(main);
  check(/mm ?ok/.test(list.text), `${what}: the note "ok" is in the list (read: ${JSON.stringify(list.text.trim())})`);

  // The page may be zoomed: its viewport forbids no zoom, and zoomed to
  // twice its size the program still runs. Headless Chromium zooms on no
  // pinch it is sent, and reports a tap in a page zoomed by the emulation at
  // the point it is given, so the tap is given where a finger on the zoomed
  // button lands in the page: at Start's place.
  if (device.mobile) {
    const viewport = await page.$eval("meta[name=viewport]", (e) => e.content);
    check(!/user-scalable *= *(0|no)|maximum-scale *= *1(\.0*)?\b/.test(viewport),
          `${what}: the page's viewport lets the student zoom ("${viewport}")`);
    const scale = () => page.evaluate(() => visualViewport.scale);
    await cdp.send("Emulation.setPageScaleFactor", { pageScaleFactor: 2 });
    const zoomed = await poll(scale, (now) => now === 2, { timeout: 5000, interval: 100 });
    const before = await runsListed(page);
    await tapAt(page, main.start);
    await poll(() => runsListed(page), (runs) => runs > before, { timeout: 5000, interval: 100 });
    await cdp.send("Emulation.setPageScaleFactor", { pageScaleFactor: 1 });
    await poll(scale, (now) => now === 1, { timeout: 5000, interval: 100 });
    shot = await shots.take(page, `${what}-zoomed-start`);
    list = shot.listedDiameters(main);
    check(zoomed === 2 && list.diameters.length === 3,
          `${what}: zoomed to ${zoomed} times, a tap on Start starts a run: the list has a third line ` +
          `(read: ${JSON.stringify(list.text.trim())})`);
  }
  return opened;
}

// The notices that travel with the page name what it holds besides Kalvor.
const noticeNames = ["Kalvor 1.0.0 (MIT)", "Qt 6.4.2 (LGPL-3.0-only)", "Qt 6.4.2 WebAssembly platform plugin",
  "qtbase_sk.qm", "qtbase_hu.qm", "qtbase_uk.qm", "qtbase_cs.qm", "zlib", "PCRE2", "FreeType", "HarfBuzz", "LibPNG", "double-conversion",
  "Liberation Fonts 2.1.5 (OFL-1.1", "Emscripten"];
function checkNotices(text, where) {
  const missing = noticeNames.filter((name) => !text.split("\n").some((line) =>
    line.startsWith("== ") && line.includes(name)));
  check(text.length > 0 && missing.length === 0,
        `${where} has the notices, naming ${noticeNames.join(", ")}` +
        (missing.length ? ` (missing: ${missing.join(", ")})` : ""));
}

// The licences and the source: a small link at the page's foot, outside the
// canvas and clear of the main window, which a screen reader finds as a link
// and the keyboard works; it opens a dialog with the notices and a download
// of the source archive, which must give the archive's bytes (the page in one
// file makes the file from its own inside). Its texts in the page's
// `language`.
const sourceArchive = fs.readdirSync(pageDir).find((name) => /^kalvor-.*-source\.tar\.gz$/.test(name));
const downloads = path.join(work, "downloads");
async function checkLicences(page, main, what, language = "sk", { download: withDownload = true } = {}) {
  const linkName = tr(language, "Page", "Licencie a zdrojový kód");
  const close = tr(language, "Page", "Zavrieť");
  const download = (tr(language, "Page", "Stiahnuť zdrojový kód (%1)") ?? "").split("%1")[0];
  const boxes = await page.evaluate(() => {
    const box = (element) => {
      if (!element) return null;
      const r = element.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
    };
    return { link: box(document.getElementById("licences-link")), canvas: box(document.getElementById("qtcanvas")),
             text: document.getElementById("licences-link")?.textContent ?? "",
             width: innerWidth, height: innerHeight,
             first: document.querySelector("a[href], button, input, [tabindex]")?.id ?? null };
  });
  const { link, canvas } = boxes;
  const scale = await windowScale(page);
  const window = main ? { left: main.client.left * scale, top: main.client.top * scale,
                          right: (main.client.left + main.size.width) * scale,
                          bottom: (main.client.top + main.size.height) * scale } : null;
  const apart = (a, b) => a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
  check(link !== null && boxes.text === linkName && link.right - link.left > 0 &&
        link.left >= 0 && link.right <= boxes.width && link.top >= 0 && link.bottom <= boxes.height &&
        apart(link, canvas) && (!window || apart(link, window)),
        `${what}: the link "${linkName}" is in view, outside the canvas and the main window ` +
        `(${JSON.stringify({ link, canvas })})`);
  check(boxes.first === "licences-link", `${what}: the link is first in the page's keyboard order`);
  const tree = await page.accessibility.snapshot({ interestingOnly: true });
  const links = [];
  (function walk(node) {
    if (!node) return;
    if (node.role === "link") links.push(node.name);
    (node.children ?? []).forEach(walk);
  })(tree);
  check(links.includes(linkName),
        `${what}: a screen reader finds the link "${linkName}" (links: ${JSON.stringify(links)})`);

  // By keyboard: Enter on the link opens the dialog with the notices;
  // Escape closes it and gives the focus back to the link.
  await page.focus("#licences-link");
  await page.keyboard.press("Enter");
  const opened = await page.waitForFunction(() => document.getElementById("licences-dialog").open &&
    /== Kalvor [0-9.]+ \(MIT\) ==/.test(document.getElementById("licences").textContent),
  { timeout: 10000 }).then(() => true, () => false);
  check(opened, `${what}: Enter on the link opens the dialog with the notices, Kalvor's first`);
  const dialogTree = await page.accessibility.snapshot({ interestingOnly: true });
  const named = [];
  (function walk(node) {
    if (!node) return;
    if (["dialog", "link", "button"].includes(node.role)) named.push(`${node.role}: ${node.name}`);
    (node.children ?? []).forEach(walk);
  })(dialogTree);
  check(named.includes(`dialog: ${linkName}`) && named.includes(`button: ${close}`) &&
        named.some((name) => name.startsWith(`link: ${download}${sourceArchive}`)),
        `${what}: a screen reader reads the dialog, its download link and ${close} (${JSON.stringify(named)})`);

  // The download is the source archive, byte for byte.
  if (withDownload) await checkDownload(page, what);

  await page.keyboard.press("Escape");
  const closed = await page.evaluate(() => !document.getElementById("licences-dialog").open &&
                                            document.activeElement?.id === "licences-link");
  check(closed, `${what}: Escape closes the dialog and the keyboard is back on the link`);
}
async function checkDownload(page, what) {
  fs.rmSync(downloads, { recursive: true, force: true });
  fs.mkdirSync(downloads);
  const session = await page.createCDPSession();
  await session.send("Page.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  await page.click("#source-link");
  const saved = path.join(downloads, sourceArchive ?? "none");
  const size = sourceArchive === undefined ? -1 : fs.statSync(path.join(pageDir, sourceArchive)).size;
  await poll(() => fs.existsSync(saved) && fs.statSync(saved).size === size, (whole) => whole, { timeout: 10000 });
  check(sourceArchive !== undefined && fs.existsSync(saved) &&
        fs.readFileSync(saved).equals(fs.readFileSync(path.join(pageDir, sourceArchive))),
        `${what}: the dialog's link downloads ${sourceArchive}, the page folder's bytes`);
}

// A device as the page sees it: its size in CSS pixels, its pixel ratio,
// touch, and what it says it is (user agent and navigator.platform).
// `device.context` is the browser or browser context to open it in (the
// scenario's browser by default).
async function openPage(width, height, what, device = {}, url = `${origin}/kalvor.html`) {
  const page = await (device.context ?? browser).newPage();
  if (device.userAgent) {
    const cdp = await page.createCDPSession();
    await cdp.send("Emulation.setUserAgentOverride",
                   { userAgent: device.userAgent, platform: device.platform });
  }
  await page.setViewport({ width, height, deviceScaleFactor: device.scale ?? 1,
                           isMobile: device.mobile ?? false, hasTouch: device.touch ?? false });
  // What the page asks for beyond its own address (its server, or its file).
  const own = url.startsWith("file:") ? url.split("?")[0] : new URL(url).origin;
  const foreign = [];
  // The languages' files it fetches (kalvor-hu.rcc), in order.
  const languageFiles = [];
  page.on("request", (request) => {
    const asked = request.url();
    if (!asked.startsWith(own) && !asked.startsWith("data:") && !asked.startsWith("blob:")) foreign.push(asked);
    const file = /\/(kalvor-[a-z]+\.rcc)$/.exec(asked.split("?")[0]);
    if (file) languageFiles.push(file[1]);
  });
  const errors = [];
  page.on("pageerror", (error) => errors.push(String(error)));
  // What the page's content security policy refused, as the browser reports it.
  const violations = [];
  await page.exposeFunction("kalvorPolicyViolated", (what) => violations.push(what));
  await page.evaluateOnNewDocument(() => {
    document.addEventListener("securitypolicyviolation", (event) =>
      window.kalvorPolicyViolated(`${event.effectiveDirective} refused ${event.blockedURI || "inline"}` +
                                  ` (${event.sourceFile}:${event.lineNumber})`));
  });
  if (device.beforeLoad) await page.evaluateOnNewDocument(device.beforeLoad);
  await page.goto(url);
  const started = Date.now();
  const { shot, main } = await shots.waitForMainWindow(page, what);
  check(main !== null, `${what}: the main window is painted (${Date.now() - started} ms)`);
  return { page, shot, main, foreign, errors, violations, languageFiles };
}

// Opens `url` in a browser context of its own, where the server answers
// 404 for the page's file `file`, as if it were missing there. The page's
// service worker is bypassed: its own fetches (and its cache, which it
// fills as it installs) would not meet the missing file.
async function openWithout(file, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setBypassServiceWorker(true);
  await page.setRequestInterception(true);
  page.on("request", (request) => {
    if (new URL(request.url()).pathname.endsWith(`/${file}`)) request.respond({ status: 404, body: "" });
    else request.continue();
  });
  await page.goto(url);
  return { context, page };
}

// The page fetched the files of `languages` alone, each once: a student pays
// for the languages shown, and Slovak, the page's own, needs none.
function checkLanguageFiles(opened, languages, what) {
  const expected = languages.map((language) => `kalvor-${language}.rcc`);
  check(JSON.stringify(opened.languageFiles) === JSON.stringify(expected),
        `${what}: the page fetched the languages' files ${JSON.stringify(expected)} (fetched: ${JSON.stringify(opened.languageFiles)})`);
}

// Run in the page before its scripts: what the live regions say (each text
// they are given), each click played at a mark (the time, its length, its
// pitch from the samples' zero crossings, and whether its context runs), and
// each audio context made or resumed: in which event of the page's, if any,
// and whether the page had the student's transient activation then (Safari
// lets a context play only if it was made or resumed so).
function listenAsScreenReader() {
  window.kalvorHeard = [];
  window.kalvorClicks = [];
  window.kalvorAudio = [];
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    const samples = this.buffer ? this.buffer.getChannelData(0) : new Float32Array(0);
    let crossings = 0;
    for (let i = 1; i < samples.length; i++) if ((samples[i - 1] < 0) !== (samples[i] < 0)) crossings++;
    const seconds = this.buffer ? this.buffer.duration : 0;
    window.kalvorClicks.push({ at: performance.now(), seconds, pitch: Math.round(crossings / 2 / (seconds || 1)),
                               state: this.context.state });
    return start.apply(this, args);
  };
  const moment = (what) => window.kalvorAudio.push({
    what, event: window.event ? window.event.type : null,
    active: navigator.userActivation ? navigator.userActivation.isActive : null });
  window.AudioContext = class extends window.AudioContext {
    constructor(...args) {
      super(...args);
      window.kalvorAudioContext = this;
      moment("made");
    }
    resume() {
      moment("resumed");
      return super.resume();
    }
  };
  document.addEventListener("DOMContentLoaded", () => {
    new MutationObserver((changes) => {
      for (const change of changes) {
        const target = change.target.nodeType === 1 ? change.target : change.target.parentElement;
        const live = target && target.closest("[aria-live]");
        if (live && live.textContent) window.kalvorHeard.push({ region: live.id, text: live.textContent });
      }
    }).observe(document.body, { childList: true, characterData: true, subtree: true });
  });
}

// A copy of the page's folder as a later build puts it up: kalvor.js and
// kalvor.wasm changed (a comment, a custom section named `name`: the same
// program), and the service worker written for them, with their digests and
// `name` for its build. A torn upload has the new worker and kalvor.js
// beside the old kalvor.wasm.
function laterBuild(name, { torn = false } = {}) {
  const folder = path.join(work, torn ? `${name}-torn` : name);
  fs.cpSync(pageDir, folder, { recursive: true });
  const js = fs.readFileSync(path.join(pageDir, "kalvor.js"), "utf8") + `\n// ${name}\n`;
  const section = Buffer.concat([Buffer.from([0, name.length + 1, name.length]), Buffer.from(name)]);
  const wasm = Buffer.concat([fs.readFileSync(path.join(pageDir, "kalvor.wasm")), section]);
  const digest = (bytes) => `sha256-${crypto.createHash("sha256").update(bytes).digest("base64")}`;
  const worker = fs.readFileSync(path.join(pageDir, "service-worker.js"), "utf8");
  const later = worker.replace(/\["kalvor\.js", "sha256-[^"]*"\]/, `["kalvor.js", "${digest(js)}"]`)
    .replace(/\["kalvor\.wasm", "sha256-[^"]*"\]/, `["kalvor.wasm", "${digest(wasm)}"]`)
    .replace(/const build = "[^"]*"/, `const build = "${name}"`);
  check(later.includes(digest(js)) && later.includes(digest(wasm)) && later.includes(`"${name}"`),
        `the worker of the build "${name}" names its files' new digests`);
  fs.writeFileSync(path.join(folder, "kalvor.js"), js);
  if (!torn) fs.writeFileSync(path.join(folder, "kalvor.wasm"), wasm);
  fs.writeFileSync(path.join(folder, "service-worker.js"), later);
  return folder;
}

// A copy of the page's folder as a release that mends only the worker puts
// it up: the same kept files (so the same digests in the worker), and a
// worker that answers a message with "mended". A torn upload has half of
// kalvor.wasm.
function mendedWorker({ torn = false } = {}) {
  const folder = path.join(work, torn ? "mended-torn" : "mended");
  fs.cpSync(pageDir, folder, { recursive: true });
  fs.appendFileSync(path.join(folder, "service-worker.js"),
                    '\nself.addEventListener("message", (event) => event.source.postMessage("mended"));\n');
  if (torn) {
    const wasm = fs.readFileSync(path.join(pageDir, "kalvor.wasm"));
    fs.writeFileSync(path.join(folder, "kalvor.wasm"), wasm.subarray(0, wasm.length >> 1));
  }
  return folder;
}

// Whether the worker that controls the page is the mended one: it answers.
async function mendedWorkerControls(page) {
  return page.evaluate(async () => {
    for (let waited = 0; waited < 30000; waited += 500) {
      const answer = await new Promise((resolve) => {
        const worker = navigator.serviceWorker.controller;
        if (!worker) { resolve(null); return; }
        const listener = (event) => resolve(event.data);
        navigator.serviceWorker.addEventListener("message", listener, { once: true });
        worker.postMessage("who");
        setTimeout(() => {
          navigator.serviceWorker.removeEventListener("message", listener);
          resolve(null);
        }, 500);
      });
      if (answer === "mended") return true;
    }
    return false;
  });
}

// The build a folder's service worker names.
const buildOf = (folder) =>
  /const build = "([^"]*)"/.exec(fs.readFileSync(path.join(folder, "service-worker.js"), "utf8"))[1];

// The page's service worker has looked for an update and settled: a new
// worker installed and took over, or failed and went.
// An update whose new worker cannot even be fetched fails at once, and
// leaves the worker in use as a failed install does: it is said, and what
// counts is how the registration settles.
async function updateWorker(page) {
  const { settled, failed } = await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    const failed = await registration.update().then(() => null, (error) => String(error));
    for (let waited = 0; waited < 60000 && (registration.installing || registration.waiting); waited += 100)
      await new Promise((resolve) => setTimeout(resolve, 100));
    return { settled: !registration.installing && !registration.waiting, failed };
  });
  if (failed) console.log(`note: the update failed: ${failed}`);
  return settled;
}

// Reloaded with no network: the main window painted, and the program's
// script that the page got.
async function reloadOffline(page, what) {
  // A tab in the background is not painted: its screenshot would never come.
  await page.bringToFront();
  await page.setOfflineMode(true);
  await page.reload();
  const { main } = await shots.waitForMainWindow(page, what);
  const script = await page.evaluate(() => fetch("kalvor.js").then((answer) => answer.text()).catch(() => ""));
  await page.setOfflineMode(false);
  return { painted: main !== null, script };
}

// The first node of an accessibility snapshot that passes `test`, or null.
function find(node, test) {
  if (!node) return null;
  if (test(node)) return node;
  for (const child of node.children ?? []) {
    const found = find(child, test);
    if (found) return found;
  }
  return null;
}

// What every page opened must keep to: nothing asked for beyond its own
// address, no script error.
function checkSelfContained(opened, prefix, asked = "fetches nothing from elsewhere") {
  check(opened.foreign.length === 0, `${prefix}the page ${asked} ${opened.foreign.join(" ")}`);
  check(opened.errors.length === 0, `${prefix}the page raises no script errors ${opened.errors.join(" ")}`);
  check(opened.violations.length === 0,
        `${prefix}the page breaks none of its content security policy ${opened.violations.join("; ")}`);
}

// The page's content security policy, from its <meta>, as directive: sources.
async function policyOf(page) {
  const text = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (e) => e.content).catch(() => "");
  return Object.fromEntries(text.split(";").map((part) => part.trim().split(/\s+/))
    .filter((words) => words[0]).map(([name, ...sources]) => [name, sources]));
}

// The policy holds: a script written into the page at run time (as a
// student's note would be, were it ever taken as markup) does not run, and
// the browser reports it. The report is taken off the page's list.
async function checkPolicyHolds(opened, prefix) {
  const before = opened.violations.length;
  const ran = await opened.page.evaluate(injectedScriptRuns);
  for (let waited = 0; waited < 2000 && opened.violations.length === before; waited += 100) await sleep(100);
  const reported = opened.violations.splice(before);
  check(!ran && reported.some((text) => text.startsWith("script-src")),
        `${prefix}an inline script added at run time does not run and is reported: ran ${ran}, ${reported.join("; ")}`);
}

// What the page says, in its own words, when the program cannot start, for
// the loader's reasons (packaging/web/loader.js): a browser without
// WebAssembly or without WebGL, and kalvor.js not there, the last only
// where the page fetches its files (`served`). Each text is its sentences,
// in the page's `language`.
const cannotStart = "Kalvor sa v tomto prehliadači nedá spustiť.";
const refusals = [
  { why: "the browser has no WebAssembly", sentences: [cannotStart, "Prehliadač nepodporuje WebAssembly."],
    beforeLoad: () => { delete window.WebAssembly; } },
  { why: "the browser has no WebGL", sentences: [cannotStart, "Prehliadač nepodporuje WebGL."],
    beforeLoad: () => { delete window.WebGLRenderingContext; } },
  { why: "kalvor.js is not there", sentences: [cannotStart], missing: "kalvor.js", served: true },
];
// Each in a browser context of its own: the page's service worker, which
// keeps its files after a visit, answers none of its requests.
async function checkRefusals(url, prefix, served, language = "sk") {
  for (const { why, sentences, beforeLoad, missing } of refusals.filter((refusal) => served || !refusal.served)) {
    const text = sentences.map((sentence) => tr(language, "Page", sentence)).join(" ");
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
    if (missing) {
      await page.setRequestInterception(true);
      page.on("request", (request) => {
        if (new URL(request.url()).pathname.endsWith(`/${missing}`)) request.respond({ status: 404, body: "" });
        else request.continue();
      });
    }
    await page.goto(url);
    const said = await poll(() => page.$eval("#status", (e) => e.textContent), (now) => now === text,
                            { timeout: 20000 });
    check(said === text, `${prefix}where ${why}, the page says "${text}" (says "${said}")`);
    await context.close();
  }
}


// Run in the page before its scripts: the page's language and first texts
// once it is parsed and its scripts have run, the program not yet started
// (its canvas not yet shown): what the page says before the program speaks.
function recordFirstTexts() {
  document.addEventListener("DOMContentLoaded", () => {
    window.kalvorFirstTexts = {
      lang: document.documentElement.lang,
      status: document.getElementById("status")?.textContent ?? null,
      link: document.getElementById("licences-link")?.textContent ?? null,
      programShown: document.getElementById("qtcanvas")?.style.display === "block",
    };
  });
}
async function checkFirstTexts(page, language, what) {
  const first = await page.evaluate(() => window.kalvorFirstTexts ?? null);
  check(first !== null && !first.programShown && first.lang === language &&
        first.status === tr(language, "Page", "Program sa načítava…") &&
        first.link === tr(language, "Page", "Licencie a zdrojový kód"),
        `${what}: the page speaks ${language} from its first texts, before the program runs: ${JSON.stringify(first)}`);
}

// The page's own texts as it shows them, and as kalvor.html has them written
// (in Slovak; read from the built page, parsed apart): each element's text,
// its white space collapsed as the browser shows it.
const writtenPage = fs.readFileSync(path.join(pageDir, "kalvor.html"), "utf8");
const pageTexts = (page) => page.evaluate((written) => {
  const read = (doc) => {
    const text = (selector) => doc.querySelector(selector)?.textContent.replace(/\s+/g, " ").trim() ?? null;
    return {
      title: doc.title, link: text("#licences-link"), fit: text("#enlarge"), about: text("#loading p"),
      status: text("#status"), heading: text("#licences-heading"), intro: text("#licences-dialog p"),
      download: text("#source-link"), close: text("#licences-dialog form button"),
      notices: doc.querySelector("#licences")?.getAttribute("aria-label") ?? null,
    };
  };
  return { lang: document.documentElement.lang, shown: read(document),
           written: read(new DOMParser().parseFromString(written, "text/html")),
           fitOffered: getComputedStyle(document.getElementById("enlarge")).visibility === "visible",
           sound: document.getElementById("kalvor-sound")?.parentElement.textContent.trim() ?? null };
}, writtenPage);

// The page shows every text of its own in `language`: each the translation
// of its Slovak as kalvor.html has it written (in Slovak, exactly that), its
// lang attribute is the language, and a screen reader finds its link, its
// switches (the page's, where it is offered, and the sound's, which the
// program's mirror holds) by their names in that language.
async function checkPageLanguage(page, language, what) {
  // The sound's switch comes with the program's mirror.
  const texts = await poll(() => pageTexts(page), (now) => now.sound !== null, { timeout: 10000, interval: 200 });
  const { shown, written } = texts;
  const t = (text) => (text === null ? undefined : tr(language, "Page", text));
  const prefix = "Kalvor – ";
  const expected = {
    title: written.title,  // the program's name, in every language
    link: t(written.link), fit: t(written.fit), status: t(written.status), heading: t(written.heading),
    about: written.about?.startsWith(prefix) ? prefix + t(written.about.slice(prefix.length)) : undefined,
    intro: t(written.intro), close: t(written.close), notices: t(written.notices),
    download: t(written.download?.replace(sourceArchive, "%1") ?? null)?.replace("%1", sourceArchive),
  };
  const wrong = Object.keys(expected).filter((key) => expected[key] === undefined || shown[key] !== expected[key]);
  check(wrong.length === 0 && texts.lang === language,
        `${what}: the page's texts are in ${language}, its lang="${texts.lang}"` +
        (wrong.length ? `; differing: ${JSON.stringify(wrong.map((key) => ({ key, shown: shown[key], expected: expected[key] })))}` : ""));
  const sound = tr(language, "Page", "Zvuk pri ryskách");
  const tree = await page.accessibility.snapshot({ interestingOnly: false });
  const named = (role, name) => find(tree, (node) => node.role === role && node.name === name) !== null;
  check(texts.sound === sound && named("switch", sound),
        `${what}: a screen reader finds the switch "${sound}" (the page has "${texts.sound}")`);
  check(named("link", expected.link) && (!texts.fitOffered || named("switch", expected.fit)),
        `${what}: a screen reader finds the link "${expected.link}"` +
        (texts.fitOffered ? ` and the switch "${expected.fit}"` : ""));
}

// The program's main window `main` speaks `language`: its button Nastavenia
// in the mirror that screen readers read, and its heading on the screen
// (OCR).
async function checkProgramLanguage(page, main, language, what) {
  const settings = tr(language, "MainWindow", "&Nastavenia")?.replace("&", "");
  const buttons = await poll(() => page.$$eval("#kalvor-reader section button", (all) => all.map((b) => b.textContent)),
                             (names) => names.includes(settings), { timeout: 10000, interval: 200 });
  check(buttons.includes(settings),
        `${what}: the program's window has the button "${settings}" (the mirror's buttons: ${JSON.stringify(buttons)})`);
  const heading = tr(language, "MainWindow", "Viskozita");
  // OCR may read an apostrophe as another, and a large V as a small one.
  const letters = (text) => text.replace(/[\s'’ʼ`]/g, "").toLowerCase();
  const same = (read) => letters(read) === letters(heading);
  const read = await poll(async () => (await shots.take(page, `${what}-heading`)).heading(main, ocrLanguages[language]),
                          same, { timeout: 10000, interval: 300 });
  check(same(read), `${what}: the window's heading reads "${heading}" (read: ${JSON.stringify(read)})`);
}

// Waits until the page shows `language` (its lang attribute); whether it came.
const waitForLanguage = async (page, language) => (await poll(
  () => page.evaluate(() => document.documentElement.lang), (now) => now === language,
  { timeout: 10000, interval: 100 })) === language;
// The language the program keeps for the student's next visit.
const keptLanguage = (page) => page.evaluate(() => localStorage.getItem("kalvorLanguage"));

// The language box at the main window's foot (its form: 12, 504, 97 × 25),
// by its middle.
const languageBox = (main) => [main.client.left + 60, main.client.top + 516];

// Brings the keyboard to the language box: Shift+Tab from where the focus
// is (Nastavenia at launch; the box is last in the window's order) until the
// program announces the box, by its role in the program's `language`.
async function focusLanguageBox(page, language) {
  const role = `, ${tr(language, "ScreenReaderRoles", "rozbaľovací zoznam")}`;
  for (let presses = 0; presses < 6; presses++) {
    await page.keyboard.down("Shift");
    await page.keyboard.press("Tab");
    await page.keyboard.up("Shift");
    // "Jazyk (Language), rozbaľovací zoznam, Slovenčina": its name, its
    // role and the language it shows.
    const said = await poll(() => page.$eval("#kalvor-notice", (e) => e.textContent), (now) => now.includes(role),
                            { timeout: 2000, interval: 100 });
    if (said.includes(role)) return true;
  }
  return false;
}

// Opens the language box's list by mouse (or by touch) and picks `name`,
// found in the list by OCR where it opens, around the box.
async function pickLanguage(page, main, name, what, touch = false, ocrLanguage = "eng") {
  await (touch ? tapAt : click)(page, languageBox(main));
  const found = await poll(async () => {
    const shot = await shots.take(page, `${what}-language-list`);
    const top = main.client.top + 380;
    return shot.find(name, main.client.left, top, 140, Math.min(280, shot.height - top), ocrLanguage);
  }, (point) => point !== null, { timeout: 10000, interval: 300 });
  check(found !== null, `${what}: the language box opens its list, "${name}" in it`);
  if (found) await (touch ? tapAt : click)(page, found);
}

// The student's pick in the program's language box, by `device` (a
// desktop's mouse and keyboard, or a phone's touch): the page's texts and
// the window follow at once, the program keeps the pick, and after a reload
// the page speaks it from its first text.
async function checkLanguageSwitch(device) {
  const { what } = device;
  const touch = device.touch ?? false;
  const opened = await openPage(device.width, device.height, what, { ...device, beforeLoad: recordFirstTexts });
  const { page, main } = opened;
  if (!main) return opened;
  await checkPageLanguage(page, "sk", `${what}: at first`);
  checkLanguageFiles(opened, [], `${what}: at first`);
  if (!touch) {
    // By keyboard: the box, and the arrow down to the next language in its list.
    check(await focusLanguageBox(page, "sk"), `${what}: Shift+Tab brings the keyboard to the language box`);
    await page.keyboard.press("ArrowDown");
    check(await waitForLanguage(page, "hu"), `${what}: ArrowDown on the language box shows Magyar`);
    await checkPageLanguage(page, "hu", `${what}: by keyboard`);
    await checkProgramLanguage(page, main, "hu", `${what}: by keyboard`);
    check((await keptLanguage(page)) === "hu", `${what}: the program keeps the pick, hu`);
    // And back to Slovak: the page as written.
    await page.keyboard.press("ArrowUp");
    check(await waitForLanguage(page, "sk"), `${what}: ArrowUp on the language box shows Slovenčina again`);
    await checkPageLanguage(page, "sk", `${what}: back in Slovak`);
    await checkProgramLanguage(page, main, "sk", `${what}: back in Slovak`);
  }
  // By mouse or touch: Magyar picked from the box's list.
  await pickLanguage(page, main, "Magyar", what, touch);
  check(await waitForLanguage(page, "hu"), `${what}: Magyar picked from the list by ${touch ? "touch" : "mouse"}`);
  await checkPageLanguage(page, "hu", `${what}: picked by ${touch ? "touch" : "mouse"}`);
  await checkProgramLanguage(page, main, "hu", `${what}: picked by ${touch ? "touch" : "mouse"}`);
  check((await keptLanguage(page)) === "hu", `${what}: the program keeps the pick, hu`);
  // Hungarian's file came once, at its first showing.
  checkLanguageFiles(opened, ["hu"], `${what}: Magyar shown twice`);
  // The next visit: Hungarian from the page's first text.
  await page.reload();
  const again = await shots.waitForMainWindow(page, `${what}-reloaded`);
  check(again.main !== null, `${what}: after a reload the main window is painted`);
  await checkFirstTexts(page, "hu", `${what}: after a reload`);
  await checkPageLanguage(page, "hu", `${what}: after a reload`);
  if (again.main) {
    await checkProgramLanguage(page, again.main, "hu", `${what}: after a reload`);
    // Ukrainian picked while the program runs: its file brings its letters,
    // which the window's heading is drawn in.
    await pickLanguage(page, again.main, "Українська", `${what}-uk`, touch, "ukr");
    check(await waitForLanguage(page, "uk"), `${what}: Українська picked from the list`);
    await checkProgramLanguage(page, again.main, "uk", `${what}: Українська picked`);
    checkLanguageFiles(opened, ["hu", "hu", "uk"], `${what}: after Українська`);
  }
  return opened;
}

// The main window once the page has placed it at `scale` (the windows'
// scale on the page): the shot and the window, null when it never is.
async function placedAt(page, scale, what) {
  await poll(() => windowScale(page), (now) => Math.abs(now - scale) < 0.005, { timeout: 10000, interval: 100 });
  return shots.waitForMainWindow(page, what);
}

// The main window `main` in `shot` as the page shows it: centred on the
// canvas; enlarged (`enlarged`) until it fills the canvas's height, its
// margins together no more than 40 pixels and each at least 16 (to a pixel
// of the window), or at its natural size; drawn sharp: the upper mark whole
// device rows of black on the tube's grey and nothing between, its title
// read whole, and the ball round where it stands at the top of the tube
// (`ballAtTop`, before a run). The switch is offered. Gives the windows'
// scale and the ball's box in device pixels (null when not looked at).
async function checkWindowOnPage(page, shot, main, what, enlarged, { ballAtTop = true } = {}) {
  const scale = shot.windowScale;
  const canvas = await page.$eval("#qtcanvas", (e) => ({ width: e.clientWidth, height: e.clientHeight }));
  // The window as it shows on the page's dark ground: its size is its
  // natural size times the scale, to a pixel of the page.
  const lit = shot.litBox(canvas.height) ?? { left: 0, top: 0, width: 0, height: 0 };
  const margins = { left: lit.left, top: lit.top, right: canvas.width - lit.left - lit.width,
                    bottom: canvas.height - lit.top - lit.height };
  // A window stands on whole pixels of its own, and those on whole pixels
  // of the device: centred, its margins differ by one of its pixels and one
  // of the device's at most.
  const near = (a, b) => Math.abs(a - b) <= scale + 1;
  check(near(lit.width, main.size.width * scale) && near(lit.height, main.size.height * scale) &&
        (enlarged ? scale > 1 && margins.top >= 16 - scale && margins.bottom >= 16 - scale &&
                    margins.top + margins.bottom <= 40 : scale === 1) &&
        near(margins.left, margins.right) && near(margins.top, margins.bottom),
        `${what}: the main window is centred at ${scale} times its size` +
        `${enlarged ? ", filling the page's height" : ""} (${JSON.stringify({ lit, margins })})`);
  const offered = await page.$eval("#enlarge", (e) => getComputedStyle(e).visibility === "visible");
  check(offered, `${what}: the page offers its switch "Zväčšiť na výšku stránky"`);

  // A column through the upper mark, in the middle of the tube.
  const column = shot.devicePixels(main.client.left + 180, main.client.top + upperMarkRow - 3, 1, 7).map((row) => row[0]);
  const ground = column[0];
  const black = column.filter((grey) => grey === 0).length;
  check(column.every((grey) => grey === 0 || grey === ground) && black >= 1 && black <= Math.ceil(shot.scale),
        `${what}: the upper mark is ${black} whole device row(s) of black on the tube's grey (${column.join(" ")})`);
  const title = shot.read(main.client.left + 48, main.client.top, 146, 31, 7).trim();
  check(title === "Viskozita", `${what}: the title reads "Viskozita" (read: ${JSON.stringify(title)})`);
  // The ball, at the top of the tube before a run: its dark pixels' box,
  // square, filled as a circle fills it.
  if (!ballAtTop) return { scale, ball: null };
  const rows = shot.devicePixels(main.client.left + 160, main.client.top + 38, 30, 24);
  let box = null;
  let dark = 0;
  rows.forEach((row, y) => row.forEach((grey, x) => {
    if (grey >= 128) return;
    dark++;
    box = box ? { left: Math.min(box.left, x), right: Math.max(box.right, x), top: box.top, bottom: y }
              : { left: x, right: x, top: y, bottom: y };
  }));
  const ball = box ? { width: box.right - box.left + 1, height: box.bottom - box.top + 1 } : { width: 0, height: 0 };
  const filled = dark / (ball.width * ball.height || 1);
  check(ball.width >= 10 * shot.scale - 1 && Math.abs(ball.width - ball.height) <= 1 && filled > 0.7 && filled < 0.88,
        `${what}: the ball is round, ${ball.width} x ${ball.height} device pixels, ${Math.round(filled * 100)} % of its box`);
  return { scale, ball };
}

// Each scenario is a CTest entry of its own (web-page-NAME), so that a
// failure names its scenario and reruns alone; each starts its own browser.
const scenarios = {
  // A desktop-sized page, served: what the page says of itself, a run timed
  // off the display, the settings dialog, the licences and the source.
  async desktop() {
    const desk = await openPage(1024, 768, "1024x768");
    const { page } = desk;
    check((await page.title()) === "Kalvor", "the page's title is Kalvor");
    check((await page.$eval("html", (e) => e.lang)) === "sk", 'the page is marked lang="sk"');
    const icon = await page.$$eval("link[rel=icon]", (links) => links.map((e) => e.href)[0] ?? null);
    check(icon !== null && (await fetch(icon)).ok, `the page's icon ${icon} is served`);
    const notices = await fetch(`${origin}/licencie.txt`);
    checkNotices(notices.ok ? await notices.text() : "", "the page's folder");
    // Its content security policy: its own files and its written-in scripts
    // by their digests, WebAssembly, nothing from elsewhere, nothing inline
    // by permission.
    const policy = await policyOf(page);
    const loose = (sources) => sources.some((source) =>
      /^'unsafe-(inline|eval|hashes)'$|^\*$|^(https?|data|blob):/.test(source));
    check(policy["default-src"]?.join(" ") === "'none'" && policy["script-src"]?.includes("'self'") &&
          policy["script-src"].includes("'wasm-unsafe-eval'") &&
          policy["script-src"].filter((source) => source.startsWith("'sha256-")).length >= 2 &&
          !Object.values(policy).some(loose),
          `the page's content security policy is tight: ${JSON.stringify(policy)}`);
    await checkPolicyHolds(desk, "");
    // Installable: the web app manifest as Chromium reads it.
    const devtools = await page.createCDPSession();
    const manifest = await devtools.send("Page.getAppManifest");
    let fields = {};
    try {
      fields = JSON.parse(manifest.data ?? "");
    } catch {
      fields = {};  // no manifest to read: the check below fails on its fields and says Chromium's errors
    }
    const iconSizes = (fields.icons ?? []).map((entry) => entry.sizes);
    check(manifest.errors.length === 0 && /^Kalvor/.test(fields.name) && fields.short_name === "Kalvor" &&
          fields.lang === "sk" && fields.display === "standalone" && fields.start_url === "kalvor.html" &&
          ["any", "192x192", "512x512"].every((size) => iconSizes.includes(size)),
          `the web app manifest reads without errors: ${JSON.stringify({ errors: manifest.errors,
            name: fields.name, lang: fields.lang, display: fields.display, start: fields.start_url, iconSizes })}`);
    for (const size of [192, 512]) {
      const png = await fetch(`${origin}/kalvor-${size}.png`);
      const bytes = png.ok ? Buffer.from(await png.arrayBuffer()) : Buffer.alloc(0);
      check(bytes.length > 24 && bytes.readUInt32BE(16) === size && bytes.readUInt32BE(20) === size,
            `the icon kalvor-${size}.png is ${size} x ${size}`);
    }
    if (desk.main) {
      const { main } = desk;
      // The waits are the run's own times, what the checks measure: the
      // ball falls 4 s before the stopwatch starts, the presses on it are
      // 2 s apart, and a second after it stopped the display is read and
      // the ball has fallen for 7 s.
      await click(page, main.start);
      await sleep(4000);
      await click(page, main.stopwatchButton);
      await sleep(2000);
      await click(page, main.stopwatchButton);
      await sleep(1000);
      const after = await shots.take(page, "after-run");
      const { marks, ball, stopwatch: time } = after.main({ client: main.client, stopwatch: true }) ??
        { marks: [], ball: null, stopwatch: "" };
      check(marks.includes(upperMarkRow), `the upper mark stands at y = ${upperMarkRow}`);
      check(marks.includes(lowerMarkRow), `the lower mark stands at y = ${lowerMarkRow}`);
      check(!marks.includes(200), "no black row where no mark belongs");
      check(ball !== null && ball > 60 && ball < 400, `the ball has moved down the tube (top at y = ${ball})`);
      check(/^[0-9]+\.[0-9][0-9]$/.test(time) && Number(time) >= 1.5 && Number(time) <= 3.5,
        `the stopwatch shows ${time} s for two presses 2 s apart`);
      // The list holds the ball's diameter.
      const list = after.read(...main.list, 6);
      check(/2[.,]8 ?mm/.test(list), `the list holds "2,8 mm" (read: ${JSON.stringify(list.trim())})`);
      await openSettings(page, main, "1024x768");
      await checkLicences(page, main, "1024x768");
    }
    checkSelfContained(desk, "");
    await checkRefusals(`${origin}/kalvor.html`, "", true);
  },

  // Offline after one visit: the service worker keeps the page's files, and
  // with the network switched off a reload paints the main window and runs.
  async offline() {
    // A server of its own, which the scenario takes down with the network:
    // the browser's offline mode does not reach the service worker's fetches.
    const school = await schoolServer();
    school.folders.set("/kalvor/", pageDir);
    const visit = await openPage(1024, 768, "first-visit", {}, `${school.origin}/kalvor/kalvor.html`);
    const { page } = visit;
    const controlled = await page.waitForFunction(() => navigator.serviceWorker.controller !== null,
                                                  { timeout: 60000 }).then(() => true, () => false);
    check(controlled, "the service worker is registered and keeps the page");
    if (controlled) {
      // Magyar shown once online: the worker keeps its file.
      check(await focusLanguageBox(page, "sk"), "online: Shift+Tab brings the keyboard to the language box");
      await page.keyboard.press("ArrowDown");
      check(await waitForLanguage(page, "hu"), "online: ArrowDown on the language box shows Magyar");
      await page.setOfflineMode(true);
      school.folders.clear();
      await page.reload();
      const offline = await shots.waitForMainWindow(page, "offline");
      check(offline.main !== null, "offline, a reload paints the main window");
      if (offline.main) {
        // The language kept, its file from the worker's cache.
        await checkProgramLanguage(page, offline.main, "hu", "offline, the kept Magyar");
        await click(page, offline.main.start);
        const { list: { text: list } } = await waitForListed(page, offline.main, 1, "offline-run");
        check(/2[.,]8 ?mm/.test(list), `offline, Start runs: the list holds "2,8 mm" (read: ${JSON.stringify(list.trim())})`);
        // A language never shown cannot come offline: the program says so
        // in the language it shows, and stays in it.
        check(await focusLanguageBox(page, "hu"), "offline: Shift+Tab brings the keyboard to the language box");
        await page.keyboard.press("ArrowDown");
        const told = tr("hu", "MainWindow", "Jazyk %1 sa nepodarilo načítať. Program zostáva v doterajšom jazyku; " +
                                            "skúste ho zvoliť znova, keď bude stránka pripojená.").replace("%1", "Українська");
        const said = await poll(() => page.$eval("#kalvor-alert", (e) => e.textContent), (now) => now.includes(told),
                                { timeout: 10000, interval: 200 });
        check(said.includes(told), `offline, Українська never shown: the program says "${told}" (said: ${JSON.stringify(said)})`);
        const lang = await page.evaluate(() => document.documentElement.lang);
        check(lang === "hu" && (await keptLanguage(page)) === "hu",
              `offline: the page stays in Magyar (lang="${lang}"), Magyar kept`);
        await checkProgramLanguage(page, offline.main, "hu", "offline, Українська refused");
      }
      await page.setOfflineMode(false);
    }
    checkSelfContained(visit, "");
    school.close();
  },

  // The page on a school's web space, kept by its service worker: a torn
  // upload of a new build leaves the old copy working; a whole new build
  // takes over and the old copy's cache goes; two copies in two folders of
  // one origin keep each its own; the worker answers only for its own files.
  async updates() {
    const school = await schoolServer();
    const first = path.join(work, "first");
    fs.cpSync(pageDir, first, { recursive: true });
    fs.writeFileSync(path.join(first, "other.html"), "<!doctype html><title>Other</title>");
    school.folders.set("/a/", first);
    const scopeA = `${school.origin}/a/`;
    const scopeB = `${school.origin}/b/`;
    const cacheA = (build) => `kalvor ${scopeA} ${build}`;
    const cacheNames = (page) => page.evaluate(() => caches.keys().then((names) => names.sort()));
    const controlled = (page) => page.waitForFunction(() => navigator.serviceWorker.controller !== null,
                                                      { timeout: 60000 }).then(() => true, () => false);

    const copyA = await openPage(1024, 768, "updates-a", {}, `${scopeA}kalvor.html`);
    const pageA = copyA.page;
    check(await controlled(pageA), "the copy in /a/ is kept by its service worker");
    const firstBuild = buildOf(first);
    for (let waited = 0; waited < 30000 && (await cacheNames(pageA)).length === 0; waited += 200) await sleep(200);
    check(JSON.stringify(await cacheNames(pageA)) === JSON.stringify([cacheA(firstBuild)]),
          `its cache is named by its scope and build: ${JSON.stringify(await cacheNames(pageA))}`);

    // A release that mends only the worker, uploaded while kalvor.wasm is
    // still half there: the same kept files, so a worker of the same build.
    // Its failed install leaves the copy in use whole; once the upload is
    // whole, it takes over.
    school.folders.set("/a/", mendedWorker({ torn: true }));
    check(await updateWorker(pageA), "the update of the mended worker's torn upload settles");
    check(JSON.stringify(await cacheNames(pageA)) === JSON.stringify([cacheA(firstBuild)]),
          `the mended worker's torn upload leaves the cache in use: ${JSON.stringify(await cacheNames(pageA))}`);
    let offline = await reloadOffline(pageA, "updates-mended-torn-offline");
    check(offline.painted && offline.script.length > 0,
          "after the mended worker's torn upload, the copy in use runs offline");
    school.folders.set("/a/", mendedWorker());
    check(await updateWorker(pageA), "the update of the mended worker's whole upload settles");
    check(await mendedWorkerControls(pageA), "the mended worker takes over once its upload is whole");
    check(JSON.stringify(await cacheNames(pageA)) === JSON.stringify([cacheA(firstBuild)]),
          `the mended worker keeps the files of its build: ${JSON.stringify(await cacheNames(pageA))}`);
    offline = await reloadOffline(pageA, "updates-mended-offline");
    check(offline.painted, "offline, the copy runs under the mended worker");

    // A torn upload: the new worker and kalvor.js beside the old kalvor.wasm.
    school.folders.set("/a/", laterBuild("later", { torn: true }));
    check(await updateWorker(pageA), "the update of the torn upload settles");
    check(JSON.stringify(await cacheNames(pageA)) === JSON.stringify([cacheA(firstBuild)]),
          `the torn upload is refused: only the old copy's cache is kept: ${JSON.stringify(await cacheNames(pageA))}`);
    offline = await reloadOffline(pageA, "updates-torn-offline");
    check(offline.painted && offline.script.length > 0 && !offline.script.includes("// later"),
          "after the torn upload, the old copy runs offline, whole");

    // The upload finished: the whole new build takes over, the old cache goes.
    const later = laterBuild("later");
    school.folders.set("/a/", later);
    check(await updateWorker(pageA), "the update of the whole new build settles");
    const onlyLater = JSON.stringify([cacheA("later")]);
    for (let waited = 0; waited < 30000 && JSON.stringify(await cacheNames(pageA)) !== onlyLater; waited += 200)
      await sleep(200);
    check(JSON.stringify(await cacheNames(pageA)) === onlyLater,
          `the new build's cache replaces the old one: ${JSON.stringify(await cacheNames(pageA))}`);
    offline = await reloadOffline(pageA, "updates-later-offline");
    check(offline.painted && offline.script.includes("// later"), "offline, the new build runs");

    // A second copy, of the first build, in /b/ of the same server.
    school.folders.set("/b/", first);
    const copyB = await openPage(1024, 768, "updates-b", {}, `${scopeB}kalvor.html`);
    const pageB = copyB.page;
    check(await controlled(pageB), "the copy in /b/ is kept by its own service worker");
    const both = [cacheA("later"), `kalvor ${scopeB} ${firstBuild}`].sort();
    for (let waited = 0; waited < 30000 && (await cacheNames(pageB)).length < 2; waited += 200) await sleep(200);
    // A second more, in which neither copy's worker may touch the other's
    // cache: what the check measures.
    await sleep(1000);
    check(JSON.stringify(await cacheNames(pageB)) === JSON.stringify(both),
          `the two copies keep a cache each: ${JSON.stringify(await cacheNames(pageB))}`);
    for (const [page, what, build] of [[pageA, "a", "// later"], [pageB, "b", null]]) {
      offline = await reloadOffline(page, `updates-${what}-both-offline`);
      check(offline.painted && (build === null ? !offline.script.includes("// later") : offline.script.includes(build)),
            `offline, the copy in /${what}/ runs its own build`);
    }

    // Its own files from the worker; another page of its folder from the server.
    await pageB.bringToFront();
    const own = await pageB.goto(`${scopeB}kalvor.html`);
    check(own.fromServiceWorker(), "the worker answers for its page");
    const other = await pageB.goto(`${scopeB}other.html`);
    check(!other.fromServiceWorker() && other.ok(), "another page in the copy's folder comes from the server");
    for (const copy of [copyA, copyB]) checkSelfContained(copy, `${copy === copyA ? "/a/" : "/b/"}: `);
    school.close();
  },

  // A small phone's screen, by mouse: the whole main window is in view, at
  // its natural size (the page offers no enlarging on a phone), and so is the
  // whole settings dialog with its title bar.
  async "small-screen"() {
    const phone = await openPage(390, 844, "390x844");
    if (phone.main) {
      const { client: { left, top }, size: { width, height } } = phone.main;
      check(width > 0 && left >= 0 && top >= 0 && left + width <= 390 && top + height <= 844,
        `390x844: the main window (${left}, ${top}, ${width} x ${height}) is in view`);
      const scale = await windowScale(phone.page);
      const offered = await phone.page.$eval("#enlarge", (e) => getComputedStyle(e).visibility === "visible");
      check(scale === 1 && !offered, `390x844: the window keeps its natural size (${scale}), no switch offered`);
      const { title } = await openSettings(phone.page, phone.main, "390x844");
      // The dialog is 275 pixels wide inside its frame.
      check(title !== null && title.left >= 0 && title.top >= 0 && title.right < 390 &&
            title.right - title.left + 1 >= 275,
            `390x844: the dialog's title bar is in view, whole (${JSON.stringify(title)})`);
    }
    checkSelfContained(phone, "390x844: ");
  },

  // A laptop's and a projector's screen: the main window centred and
  // enlarged until it fills the page's height, with a margin, drawn sharp at
  // its scale; the page's switch "Zväčšiť na výšku stránky" takes it back to
  // its natural size and again, by mouse and by keyboard, a screen reader
  // finds it, and the page remembers it.
  async "large-screen"() {
    for (const [width, height] of [[1280, 900], [1920, 1080]]) {
      const what = `${width}x${height}`;
      const opened = await openPage(width, height, what);
      const { page } = opened;
      if (opened.main) {
        const enlarged = await checkWindowOnPage(page, opened.shot, opened.main, what, true);

        const toggle = "#enlarge input";
        const tree = await page.accessibility.snapshot({ interestingOnly: true });
        const offered = find(tree, (node) => node.name === "Zväčšiť na výšku stránky");
        check(offered?.role === "switch" && offered.checked === true,
              `${what}: a screen reader finds the switch "Zväčšiť na výšku stránky", on (${JSON.stringify(offered)})`);
        // By mouse: back to the natural size.
        await page.click(toggle);
        const natural = await placedAt(page, 1, `${what}-natural`);
        const back = natural.main ? await checkWindowOnPage(page, natural.shot, natural.main, `${what}, natural size`, false) : null;
        check(back !== null && enlarged !== null &&
              Math.abs(enlarged.ball.width / back.ball.width - enlarged.scale) <= 1 / back.ball.width + 0.01,
              `${what}: the ball drawn ${enlarged.ball.width} device pixels wide enlarged and ` +
              `${back?.ball.width} at natural size, as the scale ${enlarged.scale} says`);
        // Remembered after a reload.
        await page.reload();
        const reloaded = await placedAt(page, 1, `${what}-reloaded`);
        check(reloaded.main !== null && !(await page.$eval(toggle, (box) => box.checked)),
              `${what}: after a reload the window keeps its natural size, the switch off`);
        // By keyboard: from the link, Tab reaches the switch, Space turns it on.
        await page.focus("#licences-link");
        await page.keyboard.press("Tab");
        const focused = await page.evaluate(() => document.activeElement?.closest("#enlarge") !== null);
        await page.keyboard.press("Space");
        const again = await placedAt(page, enlarged?.scale ?? 2, `${what}-keyboard`);
        check(focused && again.main !== null, `${what}: Tab from the link reaches the switch, and Space enlarges the window again`);
        // A run at that scale, by mouse.
        if (again.main) {
          await click(page, again.main.start);
          const { list: { text } } = await waitForListed(page, again.main, 1, `${what}-run`);
          check(/2[.,]8 ?mm/.test(text), `${what}: enlarged, Start runs: the list holds "2,8 mm" (read: ${JSON.stringify(text.trim())})`);
        }
        // The page made larger (a window of the browser maximised, a
        // projector plugged in): the window follows.
        if (width === 1280) {
          await page.setViewport({ width: 1920, height: 1080, deviceScaleFactor: 1 });
          const grown = await poll(() => windowScale(page), (now) => now > (enlarged?.scale ?? 1) + 0.1,
                                   { timeout: 10000, interval: 100 });
          const larger = await placedAt(page, grown, `${what}-grown`);
          if (larger.main) {
            await checkWindowOnPage(page, larger.shot, larger.main, `${what} grown to 1920x1080`, true,
                                    { ballAtTop: false });
          }
          else check(false, `${what} grown to 1920x1080: the main window is painted`);
        }
      }
      checkSelfContained(opened, `${what}: `);
      await page.close();
    }
  },

  // The page in one file, opened from the file as a teacher hands it out:
  // no server, no network; it is the served page's program, and it carries
  // its licences and its source.
  async "one-file"() {
    const single = await openPage(1024, 768, "one-file", {}, `file://${oneFile}`);
    if (single.main) {
      const { page: filePage, main } = single;
      check((await filePage.title()) === "Kalvor" &&
            (await filePage.$eval("html", (e) => e.lang)) === "sk",
            'one-file: the title is Kalvor, the page is marked lang="sk"');
      await click(filePage, main.start);
      const { shot, list: { text: list } } = await waitForListed(filePage, main, 1, "one-file-run");
      check(/2[.,]8 ?mm/.test(list), `one-file: Start runs, the list holds "2,8 mm" (read: ${JSON.stringify(list.trim())})`);
      check((shot.main({ client: main.client })?.marks ?? []).includes(lowerMarkRow),
            `one-file: the lower mark stands at y = ${lowerMarkRow}`);
      checkNotices(await filePage.$eval("#licences", (e) => e.textContent).catch(() => ""), "the page in one file");
      await checkLicences(filePage, main, "one-file");
      // No connection (only its own data: URLs), scripts only those written in it.
      const policy = await policyOf(filePage);
      check(policy["default-src"]?.join(" ") === "'none'" && (policy["connect-src"] ?? []).join(" ") === "data:" &&
            policy["script-src"]?.every((source) => /^'(sha256-.*|wasm-unsafe-eval)'$/.test(source)),
            `one-file: the content security policy allows no connection, no script but its own: ${JSON.stringify(policy)}`);
      await checkPolicyHolds(single, "one-file: ");
    }
    checkSelfContained(single, "one-file: ", "asks for nothing outside itself");
    await checkRefusals(`file://${oneFile}`, "one-file: ", false);

    // A teacher's link to the file in Ukrainian: the page and the program
    // speak it, and so does the page where the program cannot start.
    const linked = await openPage(1024, 768, "one-file-uk", { beforeLoad: recordFirstTexts },
                                  `file://${oneFile}?lang=uk`);
    await checkFirstTexts(linked.page, "uk", "one-file, lang=uk");
    if (linked.main) {
      await checkPageLanguage(linked.page, "uk", "one-file, lang=uk");
      await checkProgramLanguage(linked.page, linked.main, "uk", "one-file, lang=uk");
    }
    checkSelfContained(linked, "one-file, lang=uk: ", "asks for nothing outside itself");
    await checkRefusals(`file://${oneFile}?lang=uk`, "one-file, lang=uk: ", false, "uk");
  },

  // The page's language as it starts: a teacher's link (?lang=hu), a
  // browser that prefers Ukrainian, and one that prefers none of the five
  // (German), which keeps the page in Slovak as it is written. The page
  // speaks from its first text, before the program runs, and the program's
  // window speaks the same; the licences' dialog and what the page says
  // where the program cannot start follow the link's language.
  async language() {
    const url = `${origin}/kalvor.html?lang=hu`;
    const linked = await openPage(1024, 768, "lang=hu", { beforeLoad: recordFirstTexts }, url);
    await checkFirstTexts(linked.page, "hu", "lang=hu");
    if (linked.main) {
      await checkPageLanguage(linked.page, "hu", "lang=hu");
      await checkProgramLanguage(linked.page, linked.main, "hu", "lang=hu");
      // The dialog's texts; its download is the desktop's scenario's.
      await checkLicences(linked.page, linked.main, "lang=hu", "hu", { download: false });
    }
    checkSelfContained(linked, "lang=hu: ");
    checkLanguageFiles(linked, ["hu"], "lang=hu");
    await checkRefusals(url, "lang=hu: ", true, "hu");
    await linked.page.close();

    // The choices an earlier Kalvor kept under their former names hold, and
    // move to the names kept now.
    {
      const context = await browser.createBrowserContext();
      const seed = await context.newPage();
      await seed.goto(`${origin}/licencie.txt`);
      await seed.evaluate(() => {
        localStorage.setItem("kalvorJazyk", "uk");
        localStorage.setItem("kalvorZvacsenie", "0");
        localStorage.setItem("kalvorZvukPriRyskach", "1");
      });
      await seed.close();
      const kept = await openPage(1024, 768, "former keys", { context });
      if (kept.main) await checkPageLanguage(kept.page, "uk", "former keys");
      const switches = await kept.page.evaluate(() => ({
        enlarge: document.querySelector("#enlarge input")?.checked ?? null,
        sound: document.getElementById("kalvor-sound")?.checked ?? null,
      }));
      const stored = await kept.page.evaluate(() =>
        ["kalvorLanguage", "kalvorEnlarge", "kalvorSoundAtMarks", "kalvorJazyk", "kalvorZvacsenie", "kalvorZvukPriRyskach"]
          .map((key) => localStorage.getItem(key)));
      check(switches.enlarge === false && switches.sound === true,
            `former keys: the page keeps the window at its size and the clicks on (${JSON.stringify(switches)})`);
      check(JSON.stringify(stored) === JSON.stringify(["uk", "0", "1", null, null, null]),
            `former keys: the choices move to the names kept now (${JSON.stringify(stored)})`);
      await context.close();
    }
    // Where the start's language does not come (its file missing on the
    // server), the program and the page speak Slovak, and say why.
    const { context: withoutFile, page: lost } = await openWithout("kalvor-hu.rcc", url);
    const refused = tr("sk", "MainWindow", "Jazyk %1 sa nepodarilo načítať. Program zostáva v doterajšom jazyku; " +
                                          "skúste ho zvoliť znova, keď bude stránka pripojená.").replace("%1", "Magyar");
    const toldWhy = await poll(() => lost.$eval("#kalvor-alert", (e) => e.textContent).catch(() => ""),
                               (now) => now.includes(refused), { timeout: 30000, interval: 200 });
    const fellBack = await lost.evaluate(() => [document.documentElement.lang, document.getElementById("licences-link").textContent]);
    check(toldWhy.includes(refused) && fellBack[0] === "sk" && fellBack[1] === "Licencie a zdrojový kód",
          `lang=hu without kalvor-hu.rcc: the program says "${refused}" and the page is Slovak (said: ${JSON.stringify(toldWhy)}, page: ${JSON.stringify(fellBack)})`);
    await withoutFile.close();
    // Where the notices do not come, the licences' dialog says where they are.
    const { context, page: missing } = await openWithout("licencie.txt", url);
    await missing.click("#licences-link");
    const failed = tr("hu", "Page", "Licencie sa nepodarilo načítať; sú v súbore %1.").replace("%1", "licencie.txt");
    const said = await poll(() => missing.$eval("#licences", (e) => e.textContent), (now) => now === failed,
                            { timeout: 10000, interval: 100 });
    check(said === failed, `lang=hu: without its notices the dialog says "${failed}" (says "${said}")`);
    await context.close();

    // Without JavaScript no script picks a language: the page says it
    // needs JavaScript in all five, each line marked with its language.
    const noScript = await browser.newPage();
    await noScript.setJavaScriptEnabled(false);
    await noScript.goto(`${origin}/kalvor.html?lang=uk`);
    const lines = await noScript.$$eval("#loading p[lang]", (all) => all.map((p) => [p.lang, p.textContent]));
    const needed = languages.map((language) => [language, tr(language, "Page", "Kalvor potrebuje zapnutý JavaScript.")]);
    check(JSON.stringify(lines) === JSON.stringify(needed),
          `without JavaScript the page says so in every language, each marked: ${JSON.stringify(lines)}`);
    await noScript.close();
    // The installed app's name and description in each language, where the
    // manifest's "translations" has them.
    const manifest = JSON.parse(fs.readFileSync(path.join(pageDir, "kalvor.webmanifest"), "utf8"));
    const untranslated = languages.slice(1).filter((language) => {
      const entry = manifest.translations?.[language];
      return entry?.name !== tr(language, "Page", manifest.name) ||
             entry?.description !== tr(language, "Page", manifest.description) || entry?.short_name !== "Kalvor";
    });
    check(manifest.lang === "sk" && untranslated.length === 0,
          `the manifest is Slovak with its name and description in each other language (not: ${JSON.stringify(untranslated)})`);

    for (const [locale, language] of [["uk", "uk"], ["de-DE", "sk"]]) {
      const what = `a browser in ${locale}`;
      const other = await launchChromium(locale);
      try {
        const opened = await openPage(1024, 768, `browser-${locale}`, { context: other, beforeLoad: recordFirstTexts });
        const preferred = await opened.page.evaluate(() => Array.from(navigator.languages));
        check(preferred[0] === locale, `${what}: the page reads ${locale} first in navigator.languages (${JSON.stringify(preferred)})`);
        await checkFirstTexts(opened.page, language, what);
        if (opened.main) {
          await checkPageLanguage(opened.page, language, what);
          await checkProgramLanguage(opened.page, opened.main, language, what);
        }
        checkSelfContained(opened, `${what}: `);
        checkLanguageFiles(opened, language === "sk" ? [] : [language], what);
      } finally {
        await other.close();
      }
    }
  },

  // The student's pick of a language in the program, by keyboard and by
  // mouse on a desktop's page (a phone's, by touch, is the scenario
  // language-phone).
  async "language-switch"() {
    const opened = await checkLanguageSwitch({ what: "language-switch", width: 1024, height: 768 });
    checkSelfContained(opened, "language-switch: ");
  },

  // As a screen reader meets the page: through Chromium's accessibility
  // tree, each control worked as a screen reader works it (the element's
  // click(), keys on the element), never by a point on the canvas.
  async "screen-reader"() {
    const opened = await openPage(1024, 768, "screen-reader", { beforeLoad: listenAsScreenReader });
    const { page } = opened;
    if (!opened.main) return;
    const { main } = opened;
    // The whole tree: a list and its items are not "interesting" to puppeteer.
    const tree = async () => page.accessibility.snapshot({ interestingOnly: false });
    const named = (node, role, name) => find(node, (n) => n.role === role && (name === undefined || n.name === name));
    const press = async (name, inside) => {
      const clicked = await page.evaluate((name, inside) => {
        const scope = inside ? [...document.querySelectorAll("#kalvor-reader section")]
          .find((s) => s.getAttribute("aria-label") === inside) : document.getElementById("kalvor-reader");
        const button = scope && [...scope.querySelectorAll("button")].find((b) => b.textContent === name);
        if (button) button.click();
        return Boolean(button);
      }, name, inside ?? null);
      check(clicked, `the button "${name}"${inside ? ` in "${inside}"` : ""} is in the mirror`);
    };
    // Waits until the mirror holds the window named `name` (or, with `shown`
    // false, no longer holds it); whether it came to be so.
    const windowShown = (name) => page.evaluate((name) => [...document.querySelectorAll("#kalvor-reader section")]
      .some((section) => section.getAttribute("aria-label") === name), name);
    const waitForWindow = async (name, shown = true) =>
      (await poll(() => windowShown(name), (now) => now === shown, { timeout: 10000, interval: 100 })) === shown;

    let root = await tree();
    const region = named(root, "region", "Kalvor");
    check(region !== null, "the main window is a region named Kalvor");
    for (const name of ["Nastavenia", "Start", "Start/Stop"])
      check(region && named(region, "button", name) !== null, `the main window has the button "${name}"`);
    // The language box: a combo box by its own name, each language's
    // option in its own language; a pick there speaks Hungarian at once,
    // and the pick back Slovak.
    const box = region && find(region, (n) => n.role === "combobox" && n.name === "Jazyk (Language)");
    check(box !== null, "the main window has the combo box \"Jazyk (Language)\"");
    const options = await page.$$eval("#kalvor-reader select option", (all) => all.map((o) => `${o.lang}:${o.textContent}`))
      .catch(() => []);
    check(options.join(" ") === "sk:Slovenčina hu:Magyar uk:Українська cs:Čeština en:English",
          `its options carry their languages: ${options.join(" ")}`);
    const pick = (index) => page.evaluate((index) => {
      const select = document.querySelector("#kalvor-reader select");
      if (!select) return false;
      select.selectedIndex = index;
      select.dispatchEvent(new Event("change", { bubbles: true }));
      return true;
    }, index);
    await pick(1);
    const hungarian = await poll(async () => named(await tree(), "button", "Beállítások") !== null, (found) => found,
                                 { timeout: 10000, interval: 100 });
    check(hungarian && (await page.evaluate(() => document.documentElement.lang)) === "hu",
          "picking Magyar in the mirror shows the button \"Beállítások\" and marks the page lang=\"hu\"");
    await pick(0);
    const slovakAgain = await poll(async () => named(await tree(), "button", "Nastavenia") !== null, (found) => found,
                                   { timeout: 10000, interval: 100 });
    check(slovakAgain && (await page.evaluate(() => document.documentElement.lang)) === "sk",
          "picking Slovenčina takes it back to Slovak");
    // The stopwatch's own line: described as the stopwatch, reading 0.00.
    const stopwatchLine = await page.$eval('#kalvor-reader p[aria-description="Stopky"]', (e) => e.textContent)
      .catch(() => null);
    const described = region && find(region, (n) => n.description === "Stopky");
    const readAs = described && find(described, (n) => n.name === "0.00");
    check(stopwatchLine === "0.00" && readAs !== null,
          `the stopwatch's line in the main window reads 0.00, described as Stopky: ${stopwatchLine}, ${JSON.stringify(described)}`);
    const heard = () => page.evaluate(() => window.kalvorHeard.slice());
    check((await heard()).some((h) => h.text === "Nastavenia, tlačidlo"),
          `the focus on Nastavenia at launch is announced: ${JSON.stringify(await heard())}`);

    // The switch is off at first; a run with it off plays nothing.
    const switchState = () => page.$eval("#kalvor-sound", (e) => e.checked);
    check(named(root, "switch", "Zvuk pri ryskách") !== null && (await switchState()) === false,
          'the switch "Zvuk pri ryskách" is in the tree, off');

    // A run: Start lists a line; Start/Stop twice leaves the reading in the
    // polite region, once, and nothing of the running display.
    // The waits are the run's own times, what the checks measure: the
    // presses of Start/Stop 1.9 s apart, and 1.2 s after the second, in
    // which the reading must be said once and only once.
    await page.evaluate(() => { window.kalvorHeard.length = 0; });
    await press("Start");
    await sleep(1900);
    await press("Start/Stop");
    await sleep(1900);
    await press("Start/Stop");
    await sleep(1200);
    root = await tree();
    const list = named(root, "list", "Zoznam skutočných priemerov");
    const lines = (list?.children ?? []).filter((item) => item.role === "listitem")
      .map((item) => find(item, (n) => n.role === "StaticText")?.name ?? "");
    check(lines.length === 2 && lines[0] === "Memo1" && /^2,8 ?mm$/.test(lines[1]),
          `Start adds a line with the ball's diameter to the list: ${lines.join(" | ")}`);
    let said = await heard();
    const readings = said.filter((h) => /^Stopky: [0-9]+\.[0-9][0-9] sekundy$/.test(h.text));
    check(readings.length === 1 && readings[0].region === "kalvor-notice",
          `the stopped reading is announced once, politely: ${JSON.stringify(said)}`);
    const shown = await page.$eval("#kalvor-notice", (e) => e.textContent);
    check(/^Stopky: [0-9]+\.[0-9][0-9] sekundy$/.test(shown) && Number(shown.split(" ")[1]) >= 1 &&
          Number(shown.split(" ")[1]) <= 2.5, `the polite region holds the reading: ${shown}`);
    check(said.some((h) => /2,8 ?mm/.test(h.text)), "the line Start listed is announced");

    // The settings dialog: the field and five spin buttons with their values.
    await press("Nastavenia");
    await waitForWindow("Zadaj pociatocne hodnoty");
    root = await tree();
    const dialog = named(root, "region", "Zadaj pociatocne hodnoty");
    check(dialog !== null, 'the settings dialog is a region "Zadaj pociatocne hodnoty"');
    const field = dialog && find(dialog, (n) => n.role === "textbox");
    check(field && /^[0-9.]+$/.test(field.value ?? ""), `the diameter is a text field with its value: ${JSON.stringify(field)}`);
    const spins = [];
    (function walk(node) { if (!node) return; if (node.role === "spinbutton") spins.push(node);
                           (node.children ?? []).forEach(walk); })(dialog);
    check(spins.length === 5 && spins.every((s) => s.name && Number.isFinite(Number(s.value ?? s.valuetext))),
          `five spin buttons with names and values: ${JSON.stringify(spins.map((s) => [s.name, s.value ?? s.valuetext, s.valuemin, s.valuemax]))}`);
    // A step of the marks' distance by the spin button's arrow key.
    const distance = () => page.evaluate(() => Number(document.querySelector("#kalvor-reader [role=spinbutton]")
                                                                 .getAttribute("aria-valuenow")));
    const before = await distance();
    await page.focus("#kalvor-reader [role=spinbutton]");
    await page.keyboard.press("ArrowUp");
    const stepped = await poll(distance, (now) => now !== before, { timeout: 5000, interval: 100 });
    check(stepped === before + 5, `ArrowUp on the distance steps it by its step, 5: ${before} to ${stepped}`);
    await page.keyboard.press("ArrowDown");
    check((await poll(distance, (now) => now !== stepped, { timeout: 5000, interval: 100 })) === before,
          "ArrowDown steps it back");

    // A refused setting: the box's message at once, and the box as a region.
    await page.evaluate(() => {
      const input = document.querySelector("#kalvor-reader input[data-qt]");
      input.value = "abc";
      input.dispatchEvent(new Event("change", { bubbles: true }));
    });
    await press("OK", "Zadaj pociatocne hodnoty");
    check(await waitForWindow("Zadaj pociatocne hodnoty", false), "OK closes the settings dialog; its region is gone");
    await page.evaluate(() => { window.kalvorHeard.length = 0; });
    await press("Start", "Kalvor");
    await waitForWindow("Chyba");
    said = await poll(heard, (now) => now.some((h) => h.region === "kalvor-alert"),
                      { timeout: 5000, interval: 100 });
    const alert = said.find((h) => h.region === "kalvor-alert");
    check(alert && /^Pole „Priemer/.test(alert.text) && /desatinnou bodkou/.test(alert.text),
          `the refused diameter is said at once: ${JSON.stringify(said)}`);
    root = await tree();
    check(named(root, "region", "Chyba") !== null, 'the error box is a region "Chyba"');
    await press("OK", "Chyba");
    await waitForWindow("Chyba", false);
    root = await tree();
    check(named(root, "region", "Chyba") === null, "OK closes the error box; its region is gone");
    // The diameter back as it was, in the dialog opened again.
    await press("Nastavenia", "Kalvor");
    await waitForWindow("Zadaj pociatocne hodnoty");
    await page.evaluate(() => {
      const input = document.querySelector("#kalvor-reader input[data-qt]");
      input.value = "3.5";
      input.dispatchEvent(new Event("change", { bubbles: true }));
    });
    await press("OK", "Zadaj pociatocne hodnoty");
    await waitForWindow("Zadaj pociatocne hodnoty", false);

    // The clicks at the marks: none with the switch off, two with it on, at
    // the ball's crossings of the marks, the upper one higher.
    const clicks = () => page.evaluate(() => window.kalvorClicks.slice());
    const audio = () => page.evaluate(() => window.kalvorAudio.slice());
    check((await clicks()).length === 0 && (await audio()).length === 0,
          "with the switch off, a run plays nothing and makes no audio context");
    // The switch turned on and Start pressed by keys, the student's gestures,
    // as a screen reader's user works them.
    await page.focus("#kalvor-sound");
    await page.keyboard.press("Space");
    check((await poll(switchState, (on) => on, { timeout: 5000, interval: 100 })) === true &&
          (await page.evaluate(() => localStorage.getItem("kalvorSoundAtMarks"))) === "1",
          "the switch turns on and is remembered in the page's storage");
    const made = await audio();
    check(made.length >= 1 && made[0].what === "made" && made[0].event !== null && made[0].active !== false,
          `turning the switch on makes the audio context in the student's gesture: ${JSON.stringify(made)}`);
    // A context that the browser suspended meanwhile (as Safari does when the
    // page goes to the background) is resumed by the press of Start.
    await page.evaluate(() => window.kalvorAudioContext.suspend());
    await page.evaluate(() => { window.kalvorAudio.length = 0; });
    await page.evaluate(() => {
      const main = [...document.querySelectorAll("#kalvor-reader section")]
        .find((section) => section.getAttribute("aria-label") === "Kalvor");
      [...main.querySelectorAll("button")].find((button) => button.textContent === "Start").focus();
    });
    await page.keyboard.press("Enter");
    const crossings = [];
    for (let waited = 0; waited < 40000 && crossings.length < 2; waited += 100) {
      const now = await clicks();
      if (now.length > crossings.length) {
        const shot = await shots.take(page, `click-${now.length}`);
        crossings.push({ ...now[crossings.length], ball: shot.main({ client: main.client })?.ball ?? null });
      }
      await sleep(100);
    }
    const [upper, lower] = crossings;
    check(crossings.length === 2, `a run plays two clicks: ${JSON.stringify(crossings)}`);
    if (upper && lower) {
      check(upper.ball !== null && upper.ball >= upperMarkRow && upper.ball <= upperMarkRow + 30,
            `the first click comes as the ball's top reaches the upper mark (y = ${upper.ball})`);
      check(lower.ball !== null && lower.ball >= lowerMarkRow && lower.ball <= lowerMarkRow + 30,
            `the second click comes as the ball's top reaches the lower mark (y = ${lower.ball})`);
      check(upper.pitch > lower.pitch * 1.2,
            `the upper mark's click is higher (${upper.pitch} Hz against ${lower.pitch} Hz)`);
      check(upper.seconds > 0.01 && upper.seconds < 0.1, `the click is short (${upper.seconds} s)`);
    }
    check(crossings.every((click) => click.state === "running"), "both clicks play in a running audio context");
    const resumed = await audio();
    check(resumed.length >= 1 && resumed.every((moment) => moment.what === "resumed" && moment.event !== null &&
                                                          moment.active !== false),
          `the press of Start resumes the audio context, in the student's gesture, and nothing later does: ${JSON.stringify(resumed)}`);
    // A second more, in which no click may come: what the check measures.
    await sleep(1000);
    check((await clicks()).length === 2, "no more clicks after the lower mark");
    checkSelfContained(opened, "screen-reader: ");
  },
};
for (const device of touchDevices) {
  scenarios[device.what] = async () => {
    const opened = await touchDevice(device);
    checkSelfContained(opened, `${device.what}: `);
  };
}
// The student's pick of a language on the phone, by touch.
scenarios["language-phone"] = async () => {
  const phone = touchDevices.find((device) => device.what === "phone");
  const opened = await checkLanguageSwitch({ ...phone, what: "language-phone" });
  checkSelfContained(opened, "language-phone: ");
};

if (!(scenario in scenarios)) {
  console.log(`usage: node page_test.mjs SCENARIO PAGE_FOLDER ONE_FILE_PAGE [SCREENSHOT_FOLDER]; ` +
              `SCENARIO is one of ${Object.keys(scenarios).join(", ")}`);
  process.exit(2);
}
const browser = await launchChromium("sk");
try {
  await scenarios[scenario]();
} finally {
  await browser.close();
  server.close();
  fs.rmSync(work, { recursive: true, force: true });
}
endChecks(`${scenario}`);
