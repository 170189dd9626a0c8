// Kalvor's page in the two other engines that students open it in, beside
// Chromium (page_test.mjs): Gecko, as Debian's Firefox ESR, driven by
// puppeteer-core over WebDriver BiDi, and WebKit, as WebKitGTK's MiniBrowser
// (Safari's engine), driven over W3C WebDriver by WebKitWebDriver through the
// small client below. Each runs in a real window on an X server of the
// test's own (Xvfb), where both draw WebGL with Mesa's software OpenGL, as on
// a school computer without a graphics driver. (Headless Firefox gives a page
// no WebGL as installed, and WebKitGTK's MiniBrowser has no headless mode.)
// What a student sees is checked in each of the program's five languages:
// the served page starts in Slovak; a teacher's link (kalvor.html?lang=hu)
// opens it in that language; the language box, as a screen reader's or a
// keyboard's user works it in the page's mirror of the windows
// (#kalvor-reader), switches the language, and a reload keeps it; the window
// is drawn and Start, clicked on the canvas, drops the ball; and the page in
// one file starts from file:// as a teacher hands it out.
// Usage: node engines_test.mjs ENGINE PAGE_FOLDER ONE_FILE_PAGE [SCREENSHOT_FOLDER]
//   ENGINE is firefox or webkit.
import { execFileSync, spawn } from "node:child_process";
import fs from "node:fs";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

import { serveFolder } from "./server.mjs";
import { check, endChecks, injectedScriptRuns, lowerMarkRow, upperMarkRow } from "./checks.mjs";
import { languages, ocrLanguages, tr } from "./translations.mjs";
import { onPage, poll, Shots, sleep } from "./shots.mjs";

const engine = process.argv[2] ?? "";
const pageDir = path.resolve(process.argv[3] ?? "build/web/page");
const oneFile = path.resolve(process.argv[4] ?? "build/web/kalvor-1.0.0.html");
const keepDir = process.argv[5];
const firefoxBinary = process.env.KALVOR_FIREFOX ?? "/usr/bin/firefox-esr";
const webkitDriver = process.env.KALVOR_WEBKIT_DRIVER ?? "/usr/bin/WebKitWebDriver";

// What no check decides on but a reader of the log may want: what else the
// browser's console says is an error, and a language box that lost the
// keyboard's focus.
const note = (what) => console.log(`note: ${what}`);

// The page's window: a laptop's screen.
const viewport = { width: 1024, height: 768, deviceScaleFactor: 1 };

// What the main window says in `language`, as its mirror holds it: its
// buttons, in their order (without the mnemonics' ampersands), and the
// language box's name; and the page's link at its foot and the window's
// heading.
const expectedTexts = (language) => ({
  buttons: ["&Start", "Start/Stop", "&Nastavenia"].map((text) => tr(language, "MainWindow", text)?.replace("&", "")),
  box: tr(language, "MainWindow", "Jazyk (Language)"),
  link: tr(language, "Page", "Licencie a zdrojový kód"),
  heading: tr(language, "MainWindow", "Viskozita"),
});

// ---------------------------------------------------------------------------
// The X server and the browsers' home

const work = fs.mkdtempSync(path.join(os.tmpdir(), "kalvor-engines-"));
const shots = new Shots(work, keepDir);
const running = [];  // the processes started here, ended last first
const ended = (child) => child.exitCode !== null || child.signalCode !== null;
async function endAll() {
  for (const child of running.reverse()) {
    if (ended(child)) continue;
    const gone = new Promise((resolve) => child.once("exit", resolve));
    child.kill();
    await Promise.race([gone, sleep(5000)]);
  }
}
process.on("exit", () => {
  for (const child of running) if (!ended(child)) child.kill();
  // A browser's last processes may still write into its home as they end.
  try {
    fs.rmSync(work, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
  } catch (error) {
    console.log(`note: ${work} is left: ${error.message}`);
  }
});

// Xvfb on a free display, which it writes once it is ready, and which never
// resets, so that a client still connecting as the last one leaves is served
// (as tests/desktop.sh starts it).
async function startXvfb() {
  const xvfb = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"],
                     { stdio: ["ignore", "ignore", "pipe", "pipe"] });
  running.push(xvfb);
  let log = "";
  xvfb.stderr.on("data", (data) => { log += data; });
  return new Promise((resolve, reject) => {
    let written = "";
    xvfb.stdio[3].on("data", (data) => {
      written += data;
      if (written.includes("\n")) resolve(`:${written.trim()}`);
    });
    xvfb.on("exit", (code) => reject(new Error(`Xvfb ended (${code}): ${log}`)));
    setTimeout(() => reject(new Error(`Xvfb did not start in 10 s: ${log}`)), 10000);
  });
}

// The browsers' environment: the X display, a home and runtime folder of the
// test's own (nothing reaches the user's), X11 rather than Wayland, no
// accessibility bus (none runs here), and a C library locale of no language,
// from which WebKitGTK takes the browser's languages ("C": none of Kalvor's,
// as Firefox's, set below).
function browserEnvironment(display) {
  const home = path.join(work, "home");
  const runtime = path.join(work, "runtime");
  fs.mkdirSync(home, { recursive: true });
  fs.mkdirSync(runtime, { recursive: true, mode: 0o700 });
  const env = { ...process.env, DISPLAY: display, HOME: home, XDG_RUNTIME_DIR: runtime,
                XDG_CONFIG_HOME: path.join(home, ".config"), XDG_CACHE_HOME: path.join(home, ".cache"),
                XDG_DATA_HOME: path.join(home, ".local/share"), GDK_BACKEND: "x11", MOZ_ENABLE_WAYLAND: "0",
                NO_AT_BRIDGE: "1", LC_ALL: "C.UTF-8" };
  delete env.WAYLAND_DISPLAY;
  delete env.LANGUAGE;
  return env;
}

// Run in the page: what it reports of script errors and of its content
// security policy's refusals, kept on the page's window (the same the
// Chromium test rejects: uncaught errors and rejections, and violations).
function watchPage() {
  if (window.kalvorSeen) return;
  window.kalvorSeen = [];
  window.addEventListener("error", (event) =>
    window.kalvorSeen.push(`${event.message} (${event.filename}:${event.lineno})`));
  window.addEventListener("unhandledrejection", (event) =>
    window.kalvorSeen.push(`unhandled rejection: ${event.reason}` +
                           (event.reason?.stack ? ` at ${event.reason.stack.replace(/\s+/g, " ")}` : "")));
  document.addEventListener("securitypolicyviolation", (event) =>
    window.kalvorSeen.push(`content security policy: ${event.effectiveDirective} refused ` +
                           `${event.blockedURI || "inline"} (${event.sourceFile}:${event.lineNumber})`));
}

// ---------------------------------------------------------------------------
// Firefox ESR, by puppeteer-core over WebDriver BiDi

async function openFirefox(env) {
  const browser = await puppeteer.launch({
    browser: "firefox", executablePath: firefoxBinary, headless: false, env,
    // A browser that prefers none of Kalvor's languages: the page's own
    // choice, Slovak, is what it starts in.
    extraPrefsFirefox: { "intl.accept_languages": "de-DE, de" },
  });
  const page = (await browser.pages())[0] ?? await browser.newPage();
  await page.setViewport(viewport);
  const seen = [];
  page.on("pageerror", (error) => seen.push(String(error)));
  page.on("console", (message) => {
    if (message.type() === "error") note(`the console says: ${message.text()}`);
  });
  await page.evaluateOnNewDocument(watchPage);
  // The policy's refusals that the page saw, kept before it goes.
  const keepSeen = async () => seen.push(...(await page.evaluate(() => (window.kalvorSeen ?? []).splice(0)).catch(() => []))
    .filter((what) => what.startsWith("content security policy")));
  return {
    name: `Firefox ${(await browser.version()).replace(/^firefox\//, "")}`,
    page,
    goto: async (url) => { await keepSeen(); await page.goto(url); },
    reload: async () => { await keepSeen(); await page.reload(); },
    // Errors the page raised since last asked, and its policy's refusals.
    errors: async () => {
      await keepSeen();
      return seen.splice(0);
    },
    canvasShot: (file) => page.$("#qtcanvas").then((canvas) => canvas.screenshot({ path: file })),
    close: () => browser.close(),
  };
}

// ---------------------------------------------------------------------------
// WebKitGTK, by WebKitWebDriver (W3C WebDriver over HTTP)

// A free port on 127.0.0.1 for the driver.
const freePort = () => new Promise((resolve) => {
  const probe = net.createServer();
  probe.listen(0, "127.0.0.1", () => {
    const { port } = probe.address();
    probe.close(() => resolve(port));
  });
});

// WebDriver's name of an element in its answers, and its keys' characters.
const elementKey = "element-6066-11e4-a52e-4f735466cecf";
const webDriverKeys = { ArrowUp: "\uE013", ArrowDown: "\uE015", Control: "\uE009", Shift: "\uE008", Insert: "\uE016",
                        KeyV: "v" };

// The subset of puppeteer's Page that the checks and shots.mjs use, over a
// WebDriver session: scripts run in the page as functions with JSON
// arguments, screenshots of the page's viewport, and the mouse and the
// keyboard as input actions. WebDriver runs nothing in a new document before
// its own scripts, so the page is watched from its load event on, when
// WebDriver's navigation returns: what the program does as it starts (it
// compiles its WebAssembly after the load) and runs, not the page's first
// scripts. (WebKitWebDriver's "eager" page load strategy, which would return
// earlier, leaves every later script waiting until its page load timeout.)
class WebDriverPage {
  constructor(command) {
    this.command = command;
    this.seen = [];
    const buttons = { left: 0, middle: 1, right: 2 };
    this.mouse = { click: (x, y, { button = "left" } = {}) => this.actions([{ type: "pointer", id: "mouse",
      parameters: { pointerType: "mouse" },
      actions: [{ type: "pointerMove", duration: 0, origin: "viewport", x: Math.round(x), y: Math.round(y) },
                { type: "pointerDown", button: buttons[button] }, { type: "pointerUp", button: buttons[button] }] }]) };
    this.keyboard = { press: (key) => this.actions([{ type: "key", id: "keyboard",
      actions: [{ type: "keyDown", value: webDriverKeys[key] ?? key }, { type: "keyUp", value: webDriverKeys[key] ?? key }] }]),
      // Keys held together, the last pressed while the others are down.
      chord: (keys) => {
        const values = keys.map((key) => webDriverKeys[key] ?? key);
        return this.actions([{ type: "key", id: "keyboard", actions: [
          ...values.map((value) => ({ type: "keyDown", value })),
          ...values.reverse().map((value) => ({ type: "keyUp", value }))] }]);
      } };
  }
  actions(actions) {
    return this.command("POST", "actions", { actions }).then(() => this.command("DELETE", "actions"));
  }
  // `fn` run in the page with `args`, awaited there: its result.
  async evaluate(fn, ...args) {
    const script = `const done = arguments[arguments.length - 1];
      Promise.resolve().then(() => (${fn}).apply(null, Array.from(arguments).slice(0, -1)))
        .then((value) => done({ value }), (error) => done({ error: String(error) }));`;
    const answer = await this.command("POST", "execute/async", { script, args });
    if (answer.error !== undefined) throw new Error(answer.error);
    return answer.value;
  }
  $eval(selector, fn, ...args) {
    return this.evaluate(new Function("selector", "...args", `const element = document.querySelector(selector);
      if (!element) throw new Error("no element " + selector);
      return (${fn})(element, ...args);`), selector, ...args);
  }
  focus(selector) {
    return this.$eval(selector, (element) => element.focus());
  }
  async keepSeen() {
    this.seen.push(...await this.evaluate(() => (window.kalvorSeen ?? []).splice(0)).catch(() => []));
  }
  async goto(url) {
    await this.keepSeen();
    await this.command("POST", "url", { url });
    await this.evaluate(watchPage);
  }
  async reload() {
    await this.keepSeen();
    await this.command("POST", "refresh");
    await this.evaluate(watchPage);
  }
  async screenshot({ path: file }) {
    fs.writeFileSync(file, Buffer.from(await this.command("GET", "screenshot"), "base64"));
  }
  viewport() {
    return viewport;
  }
}

async function openWebKit(env) {
  const port = await freePort();
  const driver = spawn(webkitDriver, [`--port=${port}`], { env, stdio: ["ignore", "pipe", "pipe"] });
  running.push(driver);
  let log = "";
  driver.stdout.on("data", (data) => { log += data; });
  driver.stderr.on("data", (data) => { log += data; });
  const base = `http://127.0.0.1:${port}`;
  let session = null;
  const request = async (method, address, body) => {
    const answer = await fetch(`${base}${address}`, {
      method, headers: { "Content-Type": "application/json; charset=utf-8" },
      body: body === undefined ? (method === "POST" ? "{}" : undefined) : JSON.stringify(body),
      // Longer than the session's page load timeout: a browser that no
      // longer answers fails the test rather than hanging it.
      signal: AbortSignal.timeout(180000),
    });
    const { value } = await answer.json();
    if (!answer.ok) throw new Error(`WebDriver ${method} ${address}: ${value?.error}: ${value?.message}`);
    return value;
  };
  const command = (method, what, body) => request(method, `/session/${session}/${what}`, body);
  // The driver answers once it listens.
  await poll(() => request("GET", "/status").then((status) => status.ready, () => false), (ready) => ready,
             { timeout: 10000, interval: 100 });
  const created = await request("POST", "/session", { capabilities: { alwaysMatch: {
    "webkitgtk:browserOptions": { args: ["--automation"] },
  } } }).catch((error) => { throw new Error(`${error.message}; the driver said: ${log.trim()}`); });
  session = created.sessionId;
  // The page in one file takes WebKit some 15 s to load.
  await command("POST", "timeouts", { pageLoad: 120000, script: 30000 });
  // The browser's window, sized so that the page inside it (below the
  // browser's own bar) has the viewport's size.
  await command("POST", "window/rect", { width: viewport.width, height: viewport.height });
  const page = new WebDriverPage(command);
  const inner = await page.evaluate(() => [innerWidth, innerHeight]);
  await command("POST", "window/rect", { width: 2 * viewport.width - inner[0], height: 2 * viewport.height - inner[1] });
  const { browserName, browserVersion } = created.capabilities;
  return {
    name: `WebKitGTK ${browserVersion} (${browserName})`,
    page,
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    errors: async () => {
      await page.keepSeen();
      return page.seen.splice(0);
    },
    canvasShot: async (file) => {
      const element = await command("POST", "element", { using: "css selector", value: "#qtcanvas" });
      fs.writeFileSync(file, Buffer.from(await command("GET", `element/${element[elementKey]}/screenshot`), "base64"));
    },
    close: () => request("DELETE", `/session/${session}`).catch(() => {}),
  };
}

// ---------------------------------------------------------------------------
// What a student sees

// The page's state as it shows it: its language, its canvas and the
// loader's status line shown or not, the mirror's buttons and language box,
// and the link at its foot.
const pageState = (page) => page.evaluate(() => {
  const shown = (element) => element !== null && element.getClientRects().length > 0 &&
    getComputedStyle(element).visibility === "visible";
  const box = document.querySelector("#kalvor-reader select");
  return {
    lang: document.documentElement.lang,
    canvas: shown(document.getElementById("qtcanvas")),
    status: shown(document.getElementById("status")) ? document.getElementById("status").textContent : null,
    buttons: [...document.querySelectorAll("#kalvor-reader section button")].map((button) => button.textContent),
    box: box ? { name: box.getAttribute("aria-label"), chosen: box.selectedOptions[0]?.lang ?? null,
                 focused: document.activeElement === box } : null,
    link: document.getElementById("licences-link")?.textContent ?? null,
    kept: (() => { try { return localStorage.getItem("kalvorLanguage"); } catch { return "(no storage)"; } })(),
  };
});
const sameTexts = (state, language) => {
  const expected = expectedTexts(language);
  return state.lang === language && JSON.stringify(state.buttons) === JSON.stringify(expected.buttons) &&
    state.box?.name === expected.box && state.box?.chosen === language && state.link === expected.link;
};
// The page's state once it speaks `language`, or the last one seen.
const waitForLanguage = (page, language) =>
  poll(() => pageState(page), (state) => sameTexts(state, language), { timeout: 15000, interval: 200 });

// The page speaks `language`: its lang attribute, the mirror's buttons and
// language box, the link at its foot, and the window's heading as OCR reads it.
async function checkLanguage(page, main, language, what) {
  const state = await waitForLanguage(page, language);
  const expected = expectedTexts(language);
  check(state.lang === language, `${what}: the page is marked <html lang="${language}"> (lang="${state.lang}")`);
  check(JSON.stringify(state.buttons) === JSON.stringify(expected.buttons),
        `${what}: the mirror's buttons read ${JSON.stringify(expected.buttons)} (read: ${JSON.stringify(state.buttons)})`);
  check(state.box?.name === expected.box && state.box?.chosen === language,
        `${what}: the mirror's language box is "${expected.box}", on the option of lang="${language}" ` +
        `(${JSON.stringify(state.box)})`);
  check(state.link === expected.link, `${what}: the page's link reads "${expected.link}" (reads ${JSON.stringify(state.link)})`);
  if (!main) return state;
  const letters = (text) => text.replace(/[\s'’ʼ`]/g, "").toLowerCase();
  const same = (read) => letters(read) === letters(expected.heading);
  const read = await poll(async () => (await shots.take(page, `${what}-heading`)).heading(main, ocrLanguages[language]),
                          same, { timeout: 10000, interval: 300 });
  check(same(read), `${what}: the window's heading reads "${expected.heading}" (read: ${JSON.stringify(read)})`);
  return state;
}

// Opens `url` in the browser's page and waits for the main window: the
// canvas shown with the window on it and the loader's status gone.
async function openPage(browser, url, what) {
  const { page } = browser;
  const started = Date.now();
  await browser.goto(url);
  const { shot, main } = await shots.waitForMainWindow(page, what);
  check(main !== null, `${what}: the main window is painted (${Date.now() - started} ms)`);
  const state = await pageState(page);
  check(state.canvas && state.status === null,
        `${what}: the canvas is shown and the loader's status line is gone (status: ${JSON.stringify(state.status)})`);
  return { shot, main };
}

// The window drawn: the canvas's own screenshot is no flat colour, and the
// probe reads the main window off the page: both marks, the ball at the top.
async function checkDrawn(browser, shot, main, what) {
  const file = path.join(work, `${what}-canvas.png`);
  await browser.canvasShot(file);
  if (keepDir) {
    fs.mkdirSync(keepDir, { recursive: true });
    fs.copyFileSync(file, path.join(keepDir, path.basename(file)));
  }
  const colours = Number(execFileSync("/usr/bin/identify", ["-format", "%k", file]).toString());
  check(colours >= 16, `${what}: a screenshot of the canvas is not blank (${colours} colours)`);
  const found = shot.main({ client: main.client });
  check(found?.marks.includes(upperMarkRow) && found.marks.includes(lowerMarkRow) && found.ball !== null &&
        found.ball < upperMarkRow,
        `${what}: the window shows the tube's marks at y = ${upperMarkRow} and ${lowerMarkRow} and the ball above them ` +
        `(${JSON.stringify({ marks: found?.marks, ball: found?.ball })})`);
}

// Start, clicked on the canvas, drops the ball: it is lower in a shot after
// the click, and lower still in the next.
async function checkStart(page, main, what) {
  const ballIn = async (name) => (await shots.take(page, name)).main({ client: main.client })?.ball ?? null;
  const before = await ballIn(`${what}-before-start`);
  await page.mouse.click(...await onPage(page, main.start));
  const first = await poll(() => ballIn(`${what}-falling`), (ball) => ball !== null && before !== null && ball > before + 4,
                           { timeout: 10000, interval: 200 });
  await sleep(1000);
  const second = await poll(() => ballIn(`${what}-fallen`), (ball) => ball !== null && first !== null && ball > first,
                            { timeout: 5000, interval: 200 });
  check(before !== null && first > before && second > first,
        `${what}: a click on Start drops the ball: its top at y = ${before}, then ${first}, then ${second}`);
}

// Faults of the page that are known and not ours to mend here, each with
// what it is, the engine it shows in and how to tell it: a report the page
// raises that `matches` is said as a known fault rather than failed. Once
// the fault is mended, its entry goes, and the check guards against its
// return.
const knownFaults = [
  // None known: add one here, by exactly what it reports, only while it
  // waits for a mending outside the page, and take it off once mended.
];

// The page raised no script error and broke none of its policy since last asked.
async function checkNoErrors(browser, what) {
  const errors = [];
  const known = new Map();
  for (const report of await browser.errors()) {
    const fault = knownFaults.find((candidate) => candidate.matches(report));
    if (fault) known.set(fault, [...(known.get(fault) ?? []), report]);
    else errors.push(report);
  }
  for (const [fault, reports] of known)
    console.log(`known fault: ${what}: ${fault.what}: ${reports.length} time(s) ${reports[0].slice(0, 160)}...`);
  check(errors.length === 0, `${what}: the page raises no script errors and breaks none of its policy ${errors.join("; ")}`);
}

// What the page raises reaches the test: an error thrown in a timer, and a
// script written into the page at run time, which its policy refuses (as
// page_test.mjs checks it in Chromium). Both are taken off the reports.
async function checkErrorsSeen(browser, what) {
  await browser.page.evaluate(() => {
    setTimeout(() => { throw new Error("kalvor-test: thrown on purpose"); });
  });
  const ran = await browser.page.evaluate(injectedScriptRuns);
  const seen = [];
  for (let waited = 0; waited < 3000 && seen.length < 2; waited += 200) {
    await sleep(200);
    seen.push(...(await browser.errors()).filter((report) => /kalvor-test: thrown on purpose|script-src/.test(report)));
  }
  check(!ran && seen.some((report) => report.includes("kalvor-test: thrown on purpose")) &&
        seen.some((report) => report.includes("script-src")),
        `${what}: the test hears of the page's errors and refusals: an error thrown and an inline script refused ` +
        `(ran: ${ran}; heard: ${JSON.stringify(seen)})`);
}

// Pastes of nothing into the list, as in Chromium (paste_test.mjs): the X
// server of the test's own has never held a clipboard. Ctrl+V, Shift+Insert
// and the middle button into the list bring nothing to it, and the program
// runs on: after each a click on Start lists one more line.
async function checkPastes(browser, main, what) {
  const { page } = browser;
  const lines = () => page.evaluate(() => [...document.querySelectorAll("#kalvor-reader ul li")].map((li) => li.textContent));
  const list = await onPage(page, [main.client.left + 60, main.client.top + 184]);
  const chord = (keys) => page.keyboard.chord ? page.keyboard.chord(keys) : (async () => {
    for (const key of keys.slice(0, -1)) await page.keyboard.down(key);
    await page.keyboard.press(keys.at(-1));
    for (const key of keys.slice(0, -1).reverse()) await page.keyboard.up(key);
  })();
  const startLists = async (how) => {
    const before = (await lines()).length;
    await page.mouse.click(...await onPage(page, main.start));
    const listed = await poll(lines, (now) => now.length > before, { timeout: 10000, interval: 200 });
    check(listed.length === before + 1 && /[0-9] ?mm$/.test(listed.at(-1)),
          `${what}: after ${how} a click on Start lists a line (${JSON.stringify(listed.at(-1))})`);
  };
  await startLists("the run");
  // WebKitWebDriver's middle button leaves the browser's clicks dead for the
  // rest of the session, in pages loaded afresh too: it is not played there.
  const ways = [["Ctrl+V", () => chord(["Control", "KeyV"])], ["Shift+Insert", () => chord(["Shift", "Insert"])],
                ["the middle button", () => page.mouse.click(...list, { button: "middle" })]]
    .filter(([how]) => !(page.keyboard.chord && how === "the middle button"));
  for (const [how, paste] of ways) {
    await page.mouse.click(...list);
    await sleep(300);
    const before = await lines();
    await paste();
    // A second for the paste to come, in which nothing may: what the check measures.
    await sleep(1000);
    const after = await lines();
    check(JSON.stringify(after) === JSON.stringify(before),
          `${what}: ${how} with an empty clipboard leaves the list as it was (${JSON.stringify(before)}, now ${JSON.stringify(after)})`);
    await startLists(how);
  }
  await checkNoErrors(browser, `${what}, the pastes`);
}

// Moves the mirror's language box to `language` as a keyboard or a screen
// reader's user does: the focus on the box, and an arrow key for each option
// to pass. Whether the box kept the keyboard's focus on the way.
async function chooseInBox(page, language) {
  let focusKept = true;
  for (let presses = 0; presses < languages.length; presses++) {
    const state = await pageState(page);
    const from = languages.indexOf(state.box?.chosen);
    const to = languages.indexOf(language);
    if (from < 0 || from === to) break;
    if (!state.box.focused) {
      if (presses > 0) focusKept = false;
      await page.focus("#kalvor-reader select");
    }
    await page.keyboard.press(to > from ? "ArrowDown" : "ArrowUp");
    await poll(() => pageState(page), (now) => now.box?.chosen !== state.box.chosen, { timeout: 5000, interval: 100 });
  }
  return focusKept;
}

async function run(browser) {
  const server = await serveFolder(pageDir);
  const { page } = browser;
  try {
    // The served page as a student opens it: Slovak, the browser preferring
    // none of Kalvor's languages.
    const served = await openPage(browser, `${server.origin}/kalvor.html`, "served");
    const preferred = await page.evaluate(() => Array.from(navigator.languages ?? [navigator.language]));
    check(!preferred.some((wanted) => languages.includes(String(wanted).split(/[-_]/)[0].toLowerCase())),
          `the browser prefers none of Kalvor's languages (${JSON.stringify(preferred)})`);
    if (served.main) {
      await checkLanguage(page, served.main, "sk", "served");
      await checkDrawn(browser, served.shot, served.main, "served");
      await checkStart(page, served.main, "served");
      await checkPastes(browser, served.main, "served");
    }
    await checkNoErrors(browser, "served");
    await checkErrorsSeen(browser, "served");

    // A teacher's link in each other language.
    for (const language of languages.filter((code) => code !== "sk")) {
      const what = `lang=${language}`;
      const opened = await openPage(browser, `${server.origin}/kalvor.html?lang=${language}`, what);
      await checkLanguage(page, opened.main, language, what);
      await checkNoErrors(browser, what);
    }

    // The student's pick in the language box of the mirror, each language in
    // turn, kept by the page for the next visit.
    const picked = await openPage(browser, `${server.origin}/kalvor.html`, "language box");
    const state = await waitForLanguage(page, "sk");
    check(state.kept === null, `language box: nothing is kept before a pick, the page in Slovak (${JSON.stringify(state.kept)})`);
    for (const language of [...languages.slice(1), "sk"]) {
      const what = `language box, ${language}`;
      const focusKept = await chooseInBox(page, language);
      if (!focusKept) note(`${what}: the language box lost the keyboard's focus as the program changed its language`);
      const now = await checkLanguage(page, picked.main, language, what);
      check(now.kept === language, `${what}: the page keeps the pick for the next visit (kalvorLanguage = ${JSON.stringify(now.kept)})`);
      if (language === "en" || language === "sk") {
        await browser.reload();
        const again = await shots.waitForMainWindow(page, `${what}-reloaded`);
        check(again.main !== null, `${what}: after a reload the main window is painted`);
        await checkLanguage(page, again.main, language, `${what}, after a reload`);
        if (again.main) picked.main = again.main;
      }
    }
    await checkNoErrors(browser, "language box");
  } finally {
    server.close();
  }

  // The page in one file, from file://, as a teacher hands it out: both
  // engines run its WebAssembly there (it carries it inside, and its policy
  // allows it), as Chromium does.
  const single = await openPage(browser, `file://${oneFile}`, "one-file");
  if (single.main) {
    await checkLanguage(page, single.main, "sk", "one-file");
    await checkStart(page, single.main, "one-file");
  }
  await checkNoErrors(browser, "one-file");
}

const engines = { firefox: openFirefox, webkit: openWebKit };
if (!(engine in engines)) {
  console.log("usage: node engines_test.mjs firefox|webkit PAGE_FOLDER ONE_FILE_PAGE [SCREENSHOT_FOLDER]");
  process.exit(2);
}
let browser = null;
try {
  const display = await startXvfb();
  browser = await engines[engine](browserEnvironment(display));
  console.log(`note: ${browser.name} on Xvfb ${display}`);
  await run(browser);
} catch (error) {
  check(false, `${browser ? "the test ran to its end" : `${engine} starts on an Xvfb of its own`} (${error.stack ?? error})`);
} finally {
  await browser?.close();
  await endAll();
}
endChecks(`engine-${engine}`);
