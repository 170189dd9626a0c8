// Pastes of nothing into the list of diameters on the page, in headless
// Chromium as a desktop (mouse and keyboard) and as a touch phone: with an
// empty clipboard and with one that holds only an image, by every way a
// paste comes (Ctrl+V, Shift+Insert, the middle button, the list's context
// menu, and the browser's paste event as a phone's keyboard or menu sends
// it). Each brings nothing: the program runs on (no script error, no
// unhandled rejection, no WebAssembly trap or abort), the list is as it was,
// and Start still lists exactly one line.
// In the browser the paste is the page's: Chromium sends the page a paste
// event, Qt's port puts what it carries (nothing, here) on Qt's clipboard and
// hands the focused widget Ctrl+V.
// Usage: node paste_test.mjs desktop|phone PAGE_FOLDER [SCREENSHOT_FOLDER]
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

import { check, endChecks } from "./checks.mjs";
import { devices, inMain, knownState, launchChromium, listLines, mainPlaces, mirroredWindows, openProgram,
         startAnswers } from "./drive.mjs";
import { serveFolder } from "./server.mjs";
import { poll, Shots, sleep } from "./shots.mjs";

const device = devices[process.argv[2]];
if (!device) {
  console.log("usage: node paste_test.mjs desktop|phone PAGE_FOLDER [SCREENSHOT_FOLDER]");
  process.exit(2);
}
const pageDir = path.resolve(process.argv[3] ?? "build/web/page");
const work = fs.mkdtempSync(path.join(os.tmpdir(), "kalvor-paste-"));
const shots = new Shots(work, process.argv[4]);

// A PNG of one red pixel: the image a clipboard may hold.
const png = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==";

// The clipboards: empty (as headless Chromium starts, and as the
// clipboard is after nothing was copied) and holding one image alone,
// written by the page (navigator.clipboard, with the permission granted).
// Each says whether the clipboard holds what it should, as the page reads it.
const clipboards = {
  empty: (page) => page.evaluate(async () => {
    await navigator.clipboard.write([]);
    // (Chromium reads an emptied clipboard back as one item of no type.)
    const items = await navigator.clipboard.read();
    return items.every((item) => item.types.length === 0) || JSON.stringify(items.map((item) => item.types));
  }),
  image: (page) => page.evaluate(async (base64) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    await navigator.clipboard.write([new ClipboardItem({ "image/png": new Blob([bytes], { type: "image/png" }) })]);
    const items = await navigator.clipboard.read();
    return items.length === 1 && items[0].types.join() === "image/png";
  }, png),
};

// The paste event the browser sends where no key made it (a phone's
// keyboard's Paste, the browser's menu): its data what the clipboard holds,
// nothing or the image as a file.
const pasteEvent = (page, clipboard) => page.evaluate((clipboard, base64) => {
  const data = new DataTransfer();
  if (clipboard === "image") {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    data.items.add(new File([bytes], "obrazok.png", { type: "image/png" }));
  }
  const target = document.activeElement ?? document.body;
  target.dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
}, clipboard, png);

const press = async (page, keys) => {
  for (const key of keys.slice(0, -1)) await page.keyboard.down(key);
  await page.keyboard.press(keys.at(-1));
  for (const key of keys.slice(0, -1).reverse()) await page.keyboard.up(key);
};

// The ways a paste comes, each on the devices that have it; `list` is the
// point in the list that was clicked or tapped to give it the keyboard, and
// `scale` the windows' scale on the page.
// The context menu's Paste is greyed out with nothing to paste: it is
// clicked all the same, where the menu that the right button opened has it
// (the fifth item, Qt's standard menu; its rows 25 pixels high).
const ways = [
  { how: "Ctrl+V", on: ["desktop", "phone"], paste: (page) => press(page, ["Control", "KeyV"]) },
  { how: "Shift+Insert", on: ["desktop", "phone"], paste: (page) => press(page, ["Shift", "Insert"]) },
  { how: "the middle button", on: ["desktop"],
    paste: (page, { list }) => page.mouse.click(...list, { button: "middle" }) },
  { how: "the context menu's Paste", on: ["desktop"], menu: true,
    paste: async (page, { list, scale }, check) => {
      await page.mouse.click(...list, { button: "right" });
      const shown = await poll(() => mirroredWindows(page), (windows) => windows.length === 2,
                               { timeout: 5000, interval: 100 });
      check(shown.length === 2, `the right button opens the list's context menu (windows: ${JSON.stringify(shown)})`);
      await page.mouse.click(list[0] + 47 * scale, list[1] + 114 * scale);
    } },
  { how: "the browser's paste event", on: ["desktop", "phone"], paste: (page, _, __, clipboard) => pasteEvent(page, clipboard) },
];

const server = await serveFolder(pageDir);
const browser = await launchChromium();
try {
  await browser.defaultBrowserContext().overridePermissions(server.origin,
    ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
  const { page, main, faults } = await openProgram(browser, `${server.origin}/kalvor.html`, device, shots);
  check(main !== null, `${device.what}: the main window is painted`);
  if (main) {
    const list = await inMain(page, main, [mainPlaces.list[0], mainPlaces.list[1] + 28]);
    const scale = await page.$eval("#qtcanvas", (canvas) => Number(canvas.dataset.scale ?? 1));
    for (const [clipboard, fill] of Object.entries(clipboards)) {
      for (const way of ways.filter((candidate) => candidate.on.includes(device.what))) {
        const what = `${device.what}: ${way.how} with ${clipboard === "empty" ? "an empty clipboard" : "only an image on the clipboard"}`;
        const held = await fill(page).catch((error) => `not filled: ${error}`);
        check(held === true, `${what}: the clipboard holds ${clipboard === "empty" ? "nothing" : "the image alone"} (${held})`);
        // The list takes the keyboard, by a click or a tap in its lower half.
        if (device.touch) await page.touchscreen.tap(...list);
        else await page.mouse.click(...list);
        await sleep(300);
        const before = await listLines(page);
        await way.paste(page, { list, scale }, (ok, text) => check(ok, `${what}: ${text}`), clipboard);
        // The paste's image comes to the program in a later task: a second
        // for it, in which nothing may come to the list: what the check measures.
        await sleep(1000);
        const after = await listLines(page);
        const found = await faults();
        check(found.length === 0, `${what}: the program runs on ${found.join("; ")}`);
        check(JSON.stringify(after) === JSON.stringify(before),
              `${what}: the list is as it was (${JSON.stringify(before)}, now ${JSON.stringify(after)})`);
        check(await knownState(page, main, device), `${what}: every box closes again`);
        const answer = await startAnswers(page, main, device);
        check(answer.ok && !answer.what.startsWith("the error box"), `${what}: Start lists one line (${answer.what})`);
      }
    }
    await shots.take(page, `${device.what}-pasted`);
  }
} finally {
  await browser.close();
  server.close();
  fs.rmSync(work, { recursive: true, force: true });
}
endChecks(`paste-${device.what}`);
