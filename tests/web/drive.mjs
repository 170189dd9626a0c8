// Driving the program on the page for the tests that throw input at it (the
// pastes, paste_test.mjs, and the monkey, monkey_test.mjs): the page opened
// in headless Chromium as a desktop or as a touch phone, with everything it
// reports that tells of a crash gathered (script errors, unhandled
// rejections, a WebAssembly trap or abort in the console, the page's own
// "the program ended"); the windows read through the page's mirror for
// screen readers (#kalvor-reader); the program brought back to a known state;
// and whether it still answers: Start lists one line, or refuses with its
// error box.
import puppeteer from "puppeteer-core";

import { onPage, poll, sleep } from "./shots.mjs";
import { tr } from "./translations.mjs";

const chromium = process.env.KALVOR_CHROMIUM ?? "/usr/bin/chromium";

// Chromium as a student's browser that prefers `language` ("sk", "uk",
// "de-DE"). Debian's Chromium without its own translations (chromium-l10n)
// gives pages only the languages of --accept-lang (navigator.languages), so
// both are set.
export function launchChromium(language = "sk") {
  return puppeteer.launch({
    executablePath: chromium,
    headless: true,
    // Qt's loader needs WebGL, which headless Chromium gives through SwiftShader.
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
           "--no-first-run", "--no-default-browser-check", `--lang=${language}`, `--accept-lang=${language}`,
           // Sound only after the student's gesture, as in a browser as installed.
           "--autoplay-policy=user-gesture-required"],
  });
}

// The devices: a desktop's page by mouse and keyboard, and an Android phone
// by touch and its on-screen keyboard (as page_test.mjs emulates it).
export const devices = {
  desktop: { what: "desktop", width: 1024, height: 768, scale: 1, mobile: false, touch: false },
  phone: { what: "phone", width: 390, height: 844, scale: 3, mobile: true, touch: true,
           userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 " +
                      "(KHTML, like Gecko) Chrome/156.0.0.0 Mobile Safari/537.36",
           platform: "Linux armv8l" },
};

// What in the console tells of the program's crash: Emscripten's abort,
// WebAssembly's traps, an exception out of the program.
const crashWords = /Aborted|RuntimeError|unreachable|out of bounds|null function|signature mismatch|exception thrown|Uncaught|stack overflow|OOM/i;

// Run in the page before its scripts: the unhandled rejections it sees.
function watchRejections() {
  window.kalvorRejections = [];
  window.addEventListener("unhandledrejection", (event) =>
    window.kalvorRejections.push(String(event.reason?.stack ?? event.reason)));
}

// Opens the page at `url` on `device` in `browser` and waits for the main
// window (read by `shots`). Gives the page, the main window (null when none
// was painted) and `faults()`, which says everything that tells of a crash
// so far; `notes` gathers the other errors and warnings of the console.
export async function openProgram(browser, url, device, shots, { beforeLoad } = {}) {
  const page = await browser.newPage();
  if (device.userAgent) {
    const cdp = await page.createCDPSession();
    await cdp.send("Emulation.setUserAgentOverride", { userAgent: device.userAgent, platform: device.platform });
  }
  await page.setViewport({ width: device.width, height: device.height, deviceScaleFactor: device.scale,
                           isMobile: device.mobile, hasTouch: device.touch });
  const errors = [];
  const crashes = [];
  const notes = [];
  page.on("pageerror", (error) => errors.push(String(error?.stack ?? error)));
  // The browser's tab itself gone (its renderer crashed).
  page.on("error", (error) => errors.push(`the page's tab crashed: ${error}`));
  page.on("console", (message) => {
    const text = message.text();
    if (crashWords.test(text)) crashes.push(`${message.type()}: ${text}`);
    else if (message.type() === "error" || message.type() === "warn") notes.push(`${message.type()}: ${text}`);
  });
  await page.evaluateOnNewDocument(watchRejections);
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  await page.goto(url);
  const { main } = await shots.waitForMainWindow(page, device.what);
  const faults = async () => {
    const rejections = await answerWithin(page.evaluate(() => window.kalvorRejections.slice()), 20000, "the page")
      .catch((error) => [String(error)]);
    const ended = await answerWithin(page.evaluate(() => {
      const canvas = document.getElementById("qtcanvas");
      const status = document.getElementById("status");
      return canvas.style.display !== "block" ? `the page shows "${status.textContent}" instead of the program` : null;
    }), 20000, "the page").catch((error) => `the page does not answer: ${error}`);
    // Each said once, however often it came.
    return [...new Set([...errors.map((e) => `page error: ${e}`), ...rejections.map((r) => `unhandled rejection: ${r}`),
                        ...crashes.map((c) => `console: ${c}`), ...(ended ? [ended] : [])])];
  };
  return { page, main, faults, notes };
}

// The program's open windows as the mirror holds them, in its order (the main
// window, the dialog, error boxes, popups): each its name and its buttons.
export const mirroredWindows = (page) => page.$$eval("#kalvor-reader section", (sections) =>
  sections.map((section) => ({ name: section.getAttribute("aria-label") ?? "",
                               buttons: [...section.querySelectorAll("button")].map((b) => b.textContent) })));
// The lines of the list as the mirror holds them.
export const listLines = (page) => page.$$eval("#kalvor-reader ul li", (items) => items.map((item) => item.textContent));
// A line Start lists: the ball's diameter, with the decimal sign of the
// program's language.
// `promise`, or a rejection once `ms` passed without it: a page that no
// longer answers fails the test instead of hanging it.
export const answerWithin = (promise, ms, what) => Promise.race([promise,
  new Promise((_, reject) => setTimeout(() => reject(new Error(`${what}: no answer in ${ms / 1000} s`)), ms).unref())]);

export const diameterLine = /^[0-9]+[.,][0-9]+ ?mm$/;

// Clicks the mirror's button `name` in the window `inside`, as a screen
// reader does; whether there was one.
export const pressInMirror = (page, name, inside) => page.evaluate((name, inside) => {
  const section = [...document.querySelectorAll("#kalvor-reader section")]
    .find((s) => s.getAttribute("aria-label") === inside);
  const button = section && [...section.querySelectorAll("button")].find((b) => b.textContent === name);
  if (button) button.click();
  return Boolean(button);
}, name, inside);

// The main window's places (the form's geometry, ui/windows/MainWindow.ui),
// in the windows' pixels from the client area's corner.
export const mainPlaces = {
  heading: [121, 15], start: [49, 52], stopwatch: [48, 92], list: [60, 184], settings: [49, 372],
  languageBox: [60, 516], tube: [180, 280],
};
// A point of the main window `main` (from the probe), in the page's pixels.
export const inMain = (page, main, [x, y]) => onPage(page, [main.client.left + x, main.client.top + y]);

// Brings the program back to a known state, the same whatever was done to
// it: every box closed (the settings dialog and error boxes by their OK in
// the mirror, menus and lists by Escape and by a click on the window's
// heading, which closes any popup and does nothing itself), and the program
// in Slovak (picked in the mirror's language box). Whether it got there.
export async function knownState(page, main, device) {
  const point = await inMain(page, main, mainPlaces.heading);
  for (let round = 0; round < 12; round++) {
    const windows = await mirroredWindows(page);
    const others = windows.filter((window) => window.name !== "Kalvor");
    const language = await page.evaluate(() => document.documentElement.lang);
    if (others.length === 0 && language === "sk") return true;
    const last = others.at(-1);
    if (last && last.buttons.includes("OK")) await pressInMirror(page, "OK", last.name);
    else if (others.length > 0) {
      if (round % 2 === 0) await page.keyboard.press("Escape");
      else if (device.touch) await page.touchscreen.tap(...point);
      else await page.mouse.click(...point);
    } else {
      await page.evaluate(() => {
        const select = document.querySelector("#kalvor-reader select");
        if (!select) return;
        select.selectedIndex = 0;
        select.dispatchEvent(new Event("change", { bubbles: true }));
      });
    }
    await sleep(300);
  }
  return false;
}

// Whether the program still answers, from its known state: a click (or a
// tap) on Start lists exactly one new line, its ball's diameter, or, where
// the settings left are refused, brings the error box and lists nothing.
// Gives { ok, what } with what was seen.
export async function startAnswers(page, main, device) {
  const before = await listLines(page);
  const start = await inMain(page, main, mainPlaces.start);
  if (device.touch) await page.touchscreen.tap(...start);
  else await page.mouse.click(...start);
  const refused = tr("sk", "ErrorBox", "Chyba");
  const seen = await poll(async () => ({ lines: await listLines(page), windows: await mirroredWindows(page) }),
                          ({ lines, windows }) => lines.length > before.length ||
                                                  windows.some((window) => window.name === refused),
                          { timeout: 10000, interval: 100 });
  // A second more, in which no second line may come: what the check measures.
  await sleep(1000);
  const lines = await listLines(page);
  const windows = await mirroredWindows(page);
  const boxed = windows.some((window) => window.name === refused);
  const added = lines.length - before.length;
  const ok = (added === 1 && diameterLine.test(lines.at(-1)) && !boxed) || (added === 0 && boxed);
  const what = boxed ? `the error box "${refused}" and ${added} new line(s)`
                     : `${added} new line(s), the last ${JSON.stringify(lines.at(-1))}`;
  // The error box closed again, for whatever comes next.
  if (boxed) await pressInMirror(page, "OK", refused);
  return { ok, what, seen };
}
