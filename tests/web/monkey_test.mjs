// A monkey on the page: random input thrown at the program in headless
// Chromium for a bounded time, as a desktop (mouse and keyboard) or as a
// touch phone (taps, long presses, touch drags, two fingers, the on-screen
// keyboard), over both windows and every box they open (the settings
// dialog, error boxes, the list's context menu, the language box's list).
// Then the program must still run (no script error, no unhandled rejection,
// no WebAssembly trap or abort, the page never gone elsewhere) and answer:
// brought back to a known state (every box closed, Slovak), a press of Start
// lists exactly one line, or refuses the settings left with its error box.
//
// The input comes from a seeded generator (mulberry32), the seed printed
// first: KALVOR_MONKEY_SEED=N replays the same events, in the same order and
// at the same moments. KALVOR_MONKEY_SECONDS sets how long the events last
// (60 by default); the count of events follows from the seed and the time.
// A case that once found a fault is kept in `keptCases` and run first.
// Usage: node monkey_test.mjs desktop|phone PAGE_FOLDER [SCREENSHOT_FOLDER]
import crypto from "node:crypto";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

import { check, endChecks } from "./checks.mjs";
import { answerWithin, devices, inMain, knownState, launchChromium, listLines, mainPlaces, mirroredWindows,
         openProgram, startAnswers } from "./drive.mjs";
import { serveFolder } from "./server.mjs";
import { onPage, Shots, sleep } from "./shots.mjs";

const device = devices[process.argv[2]];
if (!device) {
  console.log("usage: node monkey_test.mjs desktop|phone PAGE_FOLDER [SCREENSHOT_FOLDER]");
  process.exit(2);
}
const pageDir = path.resolve(process.argv[3] ?? "build/web/page");
const work = fs.mkdtempSync(path.join(os.tmpdir(), "kalvor-monkey-"));
const shots = new Shots(work, process.argv[4]);
const seconds = Number(process.env.KALVOR_MONKEY_SECONDS ?? 60);
const seed = process.env.KALVOR_MONKEY_SEED !== undefined ? Number(process.env.KALVOR_MONKEY_SEED) >>> 0
                                                          : crypto.randomInt(2 ** 32);

// The seeded generator: mulberry32, numbers in [0, 1).
function mulberry32(a) {
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}
function generator(seed) {
  const next = mulberry32(seed);
  const random = {
    next,
    int: (low, high) => low + Math.floor(next() * (high - low + 1)),  // both ends included
    pick: (items) => items[Math.floor(next() * items.length)],
    // One of `weighted`'s keys, by their weights.
    weighted: (weighted) => {
      const total = Object.values(weighted).reduce((sum, weight) => sum + weight, 0);
      let left = next() * total;
      for (const [key, weight] of Object.entries(weighted)) if ((left -= weight) < 0) return key;
      return Object.keys(weighted).at(-1);
    },
  };
  return random;
}

// What the monkey types: numbers in and out of the settings' ranges, with a
// decimal point and a decimal comma, signs and exponents, letters, and
// digits and letters of other scripts (Arabic-Indic and Devanagari digits,
// Cyrillic, Hungarian and Slovak accents), and nothing at all but a space.
const texts = ["3.5", "5", "0", "-5", "2,5", "0.0001", "99999", "1e308", "12345678901234567890", "40", "15", "7800",
               "abc", "x", " ", ".", ",", "-", "+", "NaN", "inf", "٣", "٣٫٥", "३.५", "१२", "абв", "Привіт", "ő", "ľščť",
               "3.5mm", "1.", ".5", "1..2", "۵", "²"];
// The keys the monkey presses (puppeteer's names), alone or with
// modifiers; and the windows' accelerators (Alt+S Start, Alt+N Nastavenia)
// among Alt+letters that no control has.
const keys = ["Tab", "Enter", "Space", "Escape", "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "Home", "End",
              "PageUp", "PageDown", "Backspace", "Delete", "Insert", "F10"];
const chords = [["Shift", "Tab"], ["Control", "KeyA"], ["Control", "KeyC"], ["Control", "KeyV"], ["Control", "KeyX"],
                ["Control", "KeyZ"], ["Control", "KeyY"], ["Shift", "Insert"], ["Shift", "Delete"],
                ["Control", "Insert"], ["Shift", "ArrowRight"], ["Shift", "End"], ["Control", "Home"],
                ["Alt", "KeyS"], ["Alt", "KeyN"], ["Alt", "KeyJ"], ["Alt", "KeyO"], ["Alt", "KeyZ"]];
// The keys of the phone's on-screen keyboard that type no character, as
// Chromium gets them from one (page_test.mjs): the browser's key name, no
// physical key.
const keyCodes = { Backspace: 8, Tab: 9, Enter: 13, ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40,
                   Delete: 46 };

// The settings dialog's places, from its client area's corner (its form,
// ui/windows/SettingsDialog.ui): the diameter, the spin boxes and their
// arrows, OK.
const dialogPlaces = [[200, 26], [200, 51], [234, 46], [234, 57], [200, 78], [234, 73], [234, 84], [200, 107],
                      [200, 131], [200, 155], [234, 150], [234, 161], [213, 212], [120, 180], [60, 24]];

// The events, each drawn from the generator alone: `point` a place on the
// canvas, mostly on a control of a window, else anywhere on the canvas.
function planEvents(random, places, seconds) {
  const point = () => {
    const where = random.weighted({ main: 5, dialog: 3, list: 2, menu: 1, anywhere: 2 });
    const jitter = () => random.int(-4, 4);
    if (where === "main") {
      const [x, y] = random.pick(Object.values(mainPlaces));
      return { window: [places.main.left + x + jitter(), places.main.top + y + jitter()] };
    }
    if (where === "dialog" && places.dialog) {
      const [x, y] = random.pick(dialogPlaces);
      return { window: [places.dialog.left + x + jitter(), places.dialog.top + y + jitter()] };
    }
    if (where === "list") {
      // The language box's list opens over the box, and the list's context
      // menu below and right of where the right button was pressed.
      const [x, y] = mainPlaces.languageBox;
      return { window: [places.main.left + x + random.int(-40, 60), places.main.top + y + random.int(-110, 60)] };
    }
    if (where === "menu") return { nearMenu: [random.int(2, 220), random.int(2, 180)] };
    return { page: [random.int(0, places.canvas.width - 1), random.int(0, places.canvas.height - 1)] };
  };
  const events = [];
  let time = 0;
  while (time < seconds * 1000) {
    const kind = random.weighted(device.touch
      ? { tap: 30, doubleTap: 3, longPress: 4, drag: 8, twoFingers: 2, keyboardKey: 14, keyboardText: 12,
          key: 4, chord: 4, paste: 2 }
      : { click: 26, doubleClick: 3, middleClick: 3, rightClick: 6, drag: 7, wheel: 5, key: 20, chord: 12,
          text: 12, paste: 2 });
    const event = { kind, at: time };
    switch (kind) {
      case "click": case "doubleClick": case "middleClick": case "rightClick": case "tap": case "doubleTap":
        event.point = point();
        break;
      case "longPress":
        event.point = point();
        event.hold = random.int(500, 1500);
        break;
      case "drag":
        event.from = point();
        event.to = point();
        event.steps = random.int(2, 10);
        event.button = random.weighted({ left: 5, right: 1 });
        break;
      case "twoFingers":
        event.from = [point(), point()];
        event.to = [point(), point()];
        event.steps = random.int(2, 6);
        break;
      case "wheel":
        event.point = point();
        event.delta = random.pick([-600, -240, -120, -40, 40, 120, 240, 600]);
        break;
      case "key":
        event.keys = [random.pick(keys)];
        break;
      case "chord":
        event.keys = random.pick(chords);
        break;
      case "keyboardKey":
        event.key = random.pick(Object.keys(keyCodes));
        break;
      case "text": case "keyboardText":
        event.text = random.pick(texts);
        break;
      case "paste":
        break;
    }
    events.push(event);
    time += random.int(20, 250);
  }
  return events;
}

// Where a planned point is on the page, in its pixels: in the page's pixels,
// the windows' (the screen's), the main window's (from the corner `main` of
// its client area), or from `lastMenu`, where the right button was last
// pressed and a context menu opens.
async function pagePoint(page, planned, lastMenu, main) {
  if (planned.page) return planned.page;
  if (planned.main) return onPage(page, [main.left + planned.main[0], main.top + planned.main[1]]);
  if (planned.nearMenu) {
    const scale = await page.$eval("#qtcanvas", (canvas) => Number(canvas.dataset.scale ?? 1));
    return [lastMenu[0] + planned.nearMenu[0] * scale, lastMenu[1] + planned.nearMenu[1] * scale];
  }
  return onPage(page, planned.window);
}

// The keyboard's focus stays with the program: its canvas, or the hidden
// input by which it opens the phone's keyboard (the page's own link, switch
// and mirror are not the monkey's to press).
const focusOnProgram = (page) => page.evaluate(() => {
  const focused = document.activeElement;
  const own = focused?.id === "qtcanvas" ||
    (focused?.tagName === "INPUT" && focused.id !== "kalvor-sound" && !focused.closest("#kalvor-reader, #enlarge, dialog"));
  if (!own) document.getElementById("qtcanvas").focus();
});

// One event, played.
async function play(page, cdp, event, state) {
  const at = async (planned) => pagePoint(page, planned, state.lastMenu, state.main);
  switch (event.kind) {
    case "click": return page.mouse.click(...await at(event.point));
    case "doubleClick": return page.mouse.click(...await at(event.point), { count: 2 });
    case "middleClick": return page.mouse.click(...await at(event.point), { button: "middle" });
    case "rightClick": {
      const point = await at(event.point);
      state.lastMenu = point;
      return page.mouse.click(...point, { button: "right" });
    }
    case "tap": return page.touchscreen.tap(...await at(event.point));
    case "doubleTap": {
      const point = await at(event.point);
      await page.touchscreen.tap(...point);
      return page.touchscreen.tap(...point);
    }
    case "longPress": {
      const point = await at(event.point);
      await page.touchscreen.touchStart(...point);
      await sleep(event.hold);
      return page.touchscreen.touchEnd();
    }
    case "drag": {
      const [from, to] = [await at(event.from), await at(event.to)];
      if (device.touch) {
        await page.touchscreen.touchStart(...from);
        for (let step = 1; step <= event.steps; step++)
          await page.touchscreen.touchMove(from[0] + (to[0] - from[0]) * step / event.steps,
                                           from[1] + (to[1] - from[1]) * step / event.steps);
        return page.touchscreen.touchEnd();
      }
      await page.mouse.move(...from);
      await page.mouse.down({ button: event.button });
      await page.mouse.move(...to, { steps: event.steps });
      return page.mouse.up({ button: event.button });
    }
    case "twoFingers": {
      const from = [await at(event.from[0]), await at(event.from[1])];
      const to = [await at(event.to[0]), await at(event.to[1])];
      const points = (k) => from.map((p, i) => ({ x: p[0] + (to[i][0] - p[0]) * k, y: p[1] + (to[i][1] - p[1]) * k,
                                                  id: i }));
      await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: points(0) });
      for (let step = 1; step <= event.steps; step++)
        await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: points(step / event.steps) });
      return cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    }
    case "wheel": {
      await page.mouse.move(...await at(event.point));
      return page.mouse.wheel({ deltaY: event.delta });
    }
    case "key": case "chord": {
      await focusOnProgram(page);
      for (const key of event.keys.slice(0, -1)) await page.keyboard.down(key);
      await page.keyboard.press(event.keys.at(-1));
      for (const key of event.keys.slice(0, -1).reverse()) await page.keyboard.up(key);
      return undefined;
    }
    case "text": {
      await focusOnProgram(page);
      // Characters of a physical keyboard: those puppeteer has keys for as
      // those keys, the rest as a key that types its character (as a
      // keyboard laid out for that script does).
      for (const character of event.text) {
        if (/^[\x20-\x7e]$/.test(character)) await page.keyboard.type(character);
        else {
          await cdp.send("Input.dispatchKeyEvent", { type: "keyDown", key: character, text: character, code: "" });
          await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", key: character, code: "" });
        }
      }
      return undefined;
    }
    case "keyboardKey": {
      const code = keyCodes[event.key];
      const key = { key: event.key, code: "", windowsVirtualKeyCode: code, nativeVirtualKeyCode: code };
      await cdp.send("Input.dispatchKeyEvent", { type: "rawKeyDown", ...key });
      return cdp.send("Input.dispatchKeyEvent", { type: "keyUp", ...key });
    }
    case "keyboardText":
      for (const character of event.text) await cdp.send("Input.insertText", { text: character });
      return undefined;
    case "paste":
      // The browser's paste of nothing, as a phone's keyboard or the
      // browser's menu sends it.
      return page.evaluate(() => (document.activeElement ?? document.body).dispatchEvent(
        new ClipboardEvent("paste", { clipboardData: new DataTransfer(), bubbles: true, cancelable: true })));
  }
  return undefined;
}

// One run of the monkey: `run.seed` drawing `run.seconds` of events, or the
// events `run.events` as they are (a kept case, played on the page as it
// starts). Whether the program ran through them and still answered.
async function runMonkey(browser, origin, run, what) {
  if (run.events === undefined)
    console.log(`${what}: seed ${run.seed} (KALVOR_MONKEY_SEED=${run.seed} replays it), ${run.seconds} s of events`);
  const opened = await openProgram(browser, `${origin}/kalvor.html`, device, shots);
  const { page, main, faults, notes } = opened;
  check(main !== null, `${what}: the main window is painted`);
  if (!main) return;
  const cdp = await page.createCDPSession();
  const address = page.url();
  let left = null;
  page.on("framenavigated", (frame) => {
    if (frame === page.mainFrame() && frame.url() !== address) left ??= frame.url();
  });
  let events = run.events;
  if (events === undefined) {
    // The places the monkey aims at: the main window's client area, the
    // settings dialog's (opened once and found by its title bar, then
    // closed) and the canvas.
    const canvas = await page.$eval("#qtcanvas", (e) => ({ width: e.clientWidth, height: e.clientHeight }));
    const places = { main: main.client, canvas, dialog: null };
    const settings = await inMain(page, main, mainPlaces.settings);
    if (device.touch) await page.touchscreen.tap(...settings);
    else await page.mouse.click(...settings);
    const { title } = await shots.waitForDialog(page, `${what}-dialog`);
    check(title !== null, `${what}: the settings dialog opens and is found`);
    if (title) places.dialog = { left: title.left, top: title.top + 22 };
    await knownState(page, main, device);
    events = planEvents(generator(run.seed), places, run.seconds);
  }

  const state = { lastMenu: [0, 0], main: main.client };
  const started = Date.now();
  let found = [];
  let played = 0;
  for (const event of events) {
    const wait = event.at - (Date.now() - started);
    if (wait > 0) await sleep(wait);
    try {
      await answerWithin(play(page, cdp, event, state), 20000, `event ${played}`);
    } catch (error) {
      found.push(`event ${played} (${JSON.stringify(event)}) could not be played: ${error.message}`);
    }
    played++;
    if (left) found.push(`after event ${played - 1} (${JSON.stringify(event)}) the page went to ${left}`);
    found.push(...await faults());
    if (found.length > 0) {
      console.log(`${what}: the last events before the fault:\n  ${events.slice(Math.max(0, played - 8), played)
        .map((e, i) => `${Math.max(0, played - 8) + i}: ${JSON.stringify(e)}`).join("\n  ")}`);
      break;
    }
  }
  const took = (Date.now() - started) / 1000;
  console.log(`${what}: ${played} of ${events.length} events played in ${took.toFixed(1)} s`);
  // A moment for what the last event set going (a window going, a paste).
  await sleep(500);
  if (found.length === 0) found = await faults();
  await answerWithin(shots.take(page, `${what}-after`), 20000, "the screenshot").catch(() => {});
  check(found.length === 0, `${what}: the program runs through the events ${found.join("; ")}`);
  if (found.length > 0) return;
  const windows = (await mirroredWindows(page)).map((window) => window.name);
  check(await knownState(page, main, device),
        `${what}: every box closes and the program is in Slovak again (open at the end: ${JSON.stringify(windows)})`);
  const lines = (await listLines(page)).length;
  // How the page stands in its view (scrolled, zoomed): where the taps land.
  const view = await page.evaluate(() => ({ scroll: [scrollX, scrollY], zoom: visualViewport.scale,
                                            offset: [visualViewport.offsetLeft, visualViewport.offsetTop] }));
  const answer = await startAnswers(page, main, device);
  check(answer.ok, `${what}: Start, pressed after the events, lists exactly one line or refuses with its error box ` +
                   `(${answer.what}; the list had ${lines} lines; the page's view: ${JSON.stringify(view)})`);
  const after = await faults();
  check(after.length === 0, `${what}: the program runs on after Start ${after.join("; ")}`);
  const kinds = [...new Set(notes.map((note) => note.replace(/[0-9]+/g, "N").slice(0, 120)))];
  if (kinds.length) console.log(`note: ${what}: the console said besides (${notes.length} times): ${kinds.join(" | ")}`);
  await page.close();
}

// The cases that once found a fault, each run first: events as they are,
// and runs of the monkey by their seed and time.
const keptCases = {
  desktop: [
    // Qt's port called through a null pointer for a mouse event on the
    // page's ground while it knew no window that the mouse was last over:
    // before the mouse had been over any window, and once a menu or an
    // error box that it was over had closed (Placement_wasm.cpp).
    { what: "the first mouse event on the page's ground",
      events: [{ kind: "click", at: 0, point: { page: [8, 8] } }] },
    { what: "a click on the ground after the list's menu closed under the mouse",
      events: [{ kind: "rightClick", at: 0, point: { main: mainPlaces.list } },
               // Select all, the menu's last item.
               { kind: "click", at: 500, point: { nearMenu: [47, 166] } },
               { kind: "click", at: 1000, point: { page: [8, 8] } }] },
    { what: "seed 22", seed: 22, seconds: 3 },
    { what: "seed 33", seed: 33, seconds: 3 },
    // A drag of text selected in the error box's message ran in an event
    // loop of Qt's own that never gave the browser its thread back: the
    // page hung (Placement_wasm.cpp).
    { what: "seed 1062142778", seed: 1062142778, seconds: 37 },
  ],
  phone: [
    // A finger's swipe that began on the page's ground beside the windows
    // was the browser's: it went back to the page before, and the program
    // was gone (seed 44, 50 s, left the program's taps dead instead, the
    // browser taking the touches for its own scrolling). The canvas keeps
    // its touches (kalvor.html).
    { what: "a swipe from the page's ground across the main window",
      events: [{ kind: "drag", at: 0, from: { page: [20, 100] }, to: { page: [380, 250] }, steps: 10 }] },
    { what: "seed 44", seed: 44, seconds: 50 },
    // A touch drag hung the page as the desktop's drag did.
    { what: "seed 646083604", seed: 646083604, seconds: 41 },
  ],
};

const server = await serveFolder(pageDir);
const browser = await launchChromium();
try {
  for (const kept of keptCases[device.what]) await runMonkey(browser, server.origin, kept, `${device.what}, ${kept.what}`);
  await runMonkey(browser, server.origin, { seed, seconds }, `monkey-${device.what}`);
} finally {
  await browser.close();
  server.close();
  fs.rmSync(work, { recursive: true, force: true });
}
endChecks(`monkey-${device.what}`);
