// What the page test (page_test.mjs) sees of the program's windows: the
// page's screenshots, read by tests/window_probe.sh (the main window, its
// marks, the ball and the stopwatch's reading, OCR with tesseract), as it
// does for the real-window tests under Xvfb and Wine, and as rows of RGB
// pixels (ImageMagick decodes the PNG) for the dialog's title bar; and the
// waiting for what the page shows.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const probeScript = fileURLToPath(new URL("../window_probe.sh", import.meta.url));

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Asks `probe` (maybe async) every `interval` ms until what it answers
// passes `done`, for `timeout` ms at most; resolves to its last answer, which
// the caller checks.
export async function poll(probe, done, { timeout = 10000, interval = 200 } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    const answer = await probe();
    if (done(answer) || Date.now() >= end) return answer;
    await sleep(interval);
  }
}

// The settings dialog's title bar: Qt draws the active window's title bar
// in this blue, with the title in white.
export const titleBlue = [48, 140, 198];

// The windows' scale on the page: the page's (CSS) pixels to one pixel of
// the windows, which the program gives the page's canvas as data-scale when
// it enlarges its windows to the page (1 at their natural size).
export const windowScale = (page) =>
  page.$eval("#qtcanvas", (canvas) => Number(canvas.dataset.scale ?? 1)).catch(() => 1);

// A point of the windows, such as a button's middle, in the page's pixels.
export async function onPage(page, [x, y]) {
  const scale = await windowScale(page);
  return [x * scale, y * scale];
}

// A screenshot, read by the probe and as pixels.
// On a screen of several device pixels to a pixel of the windows (the
// device's pixel ratio times the windows' scale on the page), the pixels are
// read from the shot taken back to the windows' pixels, so that the checks
// read the windows' own pixels on every device and at every scale; OCR reads
// the sharper shot itself. Positions are the windows' pixels.
export class Shot {
  constructor(file, viewport, windowScale = 1) {
    this.file = file;
    this.windowScale = windowScale;
    this.scale = (viewport.deviceScaleFactor ?? 1) * windowScale;
    const size = execFileSync("/usr/bin/identify", ["-format", "%w %h", file]).toString().split(" ");
    this.deviceWidth = Number(size[0]);
    [this.width, this.height] = size.map((n) => Math.round(Number(n) / this.scale));
  }
  pixel(x, y) {
    this.rgb ??= execFileSync("/usr/bin/convert",
      [this.file, "-scale", `${this.width}x${this.height}!`, "-depth", "8", "rgb:-"], { maxBuffer: 1 << 26 });
    const i = 3 * (y * this.width + x);
    return [this.rgb[i], this.rgb[i + 1], this.rgb[i + 2]];
  }
  // The shot's own pixels in a box of the windows' pixels, as rows of grey
  // levels (0 black to 255 white), one a device pixel: what the screen shows.
  devicePixels(x, y, w, h) {
    const k = this.scale;
    const [left, top, width, height] = [Math.floor(x * k), Math.floor(y * k), Math.ceil(w * k), Math.ceil(h * k)];
    const grey = execFileSync("/usr/bin/convert",
      [this.file, "-crop", `${width}x${height}+${left}+${top}`, "+repage", "-colorspace", "Gray", "-depth", "8", "gray:-"]);
    return Array.from({ length: height }, (_, row) => Array.from(grey.subarray(row * width, (row + 1) * width)));
  }
  // The box of what is drawn on the page's dark ground in the top `height`
  // page pixels (the canvas), in page pixels: the windows shown.
  litBox(height) {
    const k = this.scale / this.windowScale;
    const box = execFileSync("/usr/bin/convert",
      [this.file, "-crop", `${this.deviceWidth}x${Math.floor(height * k)}+0+0`, "+repage", "-fuzz", "2%", "-format", "%@", "info:"])
      .toString().match(/^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$/);
    if (!box) return null;
    const [width, boxHeight, left, top] = box.slice(1).map((n) => Number(n) / k);
    return { left, top, width, height: boxHeight };
  }
  probe(args, ratio = this.scale) {
    return execFileSync(probeScript, ["--ratio", String(ratio), ...args, this.file],
                        { stdio: ["ignore", "pipe", "ignore"] }).toString();
  }
  // The main window as the probe reads it: its client area, the middles of
  // its buttons and its list's box, in the page's pixels; its marks' rows
  // and the ball's top in the client area; the stopwatch's reading when
  // asked. Null when no main window is painted. Given the client area of an
  // earlier shot, it looks there instead of finding it anew.
  main({ client = null, stopwatch = false } = {}) {
    let text;
    try {
      text = this.probe([...(client ? ["--client", `${client.left},${client.top}`] : []),
                         ...(stopwatch ? ["--stopwatch"] : [])]);
    } catch {
      return null;  // the probe fails where it finds no main window
    }
    const found = Object.fromEntries(text.trim().split("\n").map((line) => {
      const [name, ...values] = line.split(" ");
      return [name, values.filter((value) => value !== "")];
    }));
    const numbers = (name) => (found[name] ?? []).map(Number);
    const [left, top] = numbers("client");
    const [width, height] = numbers("size");
    return { client: { left, top }, size: { width, height }, start: numbers("start"), stopwatchButton: numbers("stopwatch_button"),
             settings: numbers("settings"), list: numbers("list"), marks: numbers("marks"),
             ball: numbers("ball")[0] ?? null, stopwatch: (found.stopwatch ?? []).join("") };
  }
  // The box around every pixel of one colour, or null.
  box(colour) {
    let found = null;
    for (let y = 0; y < this.height; y++)
      for (let x = 0; x < this.width; x++) {
        if (this.pixel(x, y).join() !== colour.join()) continue;
        if (!found) found = { left: x, top: y, right: x, bottom: y };
        found.left = Math.min(found.left, x);
        found.right = Math.max(found.right, x);
        found.bottom = y;
      }
    return found;
  }
  // OCR of a part of the shot, through the probe.
  // Text drawn at the windows' scale is read in the windows' pixels; text
  // that Qt's port draws at the page's own scale (the title bars) in the
  // page's pixels (`onPage`).
  read(x, y, w, h, psm, whitelist, lightOnDark = false, onPage = false) {
    const k = onPage ? this.windowScale : 1;
    const part = [x * k, y * k, w * k, h * k].map(Math.round).join(",");
    return this.probe(["--read", part, "--psm", String(psm),
                       ...(whitelist ? ["--chars", whitelist] : []),
                       ...(lightOnDark ? ["--light-on-dark"] : [])], this.scale / k);
  }
  // The main window's heading (its form: 48, 0, 146 × 31, grown to the
  // right for a longer translation) as OCR reads it, up to the window's
  // right edge, in tesseract's `language` (eng, hun, ukr, ces, slk).
  heading(main, language = "eng") {
    const part = [main.client.left + 40, main.client.top, main.size.width - 44, 31].join(",");
    return this.probe(["--read", part, "--psm", "7", "--language", language]).trim();
  }
  // Where OCR reads the word `word` in a part of the shot (the windows'
  // pixels): the middle of its box, in the windows' pixels, or null. Read as
  // the probe reads (four times the windows' pixels, black on white), each
  // word with its box (tesseract's TSV), in sparse text.
  find(word, x, y, w, h, language = "eng") {
    const k = this.scale;
    const image = `${this.file}.find.png`;
    execFileSync("/usr/bin/convert", [this.file, "-crop",
      `${Math.round(w * k)}x${Math.round(h * k)}+${Math.round(x * k)}+${Math.round(y * k)}`, "+repage",
      "-resize", `${400 / k}%`, "-colorspace", "Gray", "-threshold", "60%", image]);
    const words = execFileSync("tesseract", [image, "-", "-l", language, "--psm", "11", "tsv"],
                               { stdio: ["ignore", "pipe", "ignore"] }).toString();
    for (const line of words.split("\n").slice(1)) {
      const cells = line.split("\t");
      if (cells.length < 12 || cells[11].trim() !== word) continue;
      const [left, top, width, height] = cells.slice(6, 10).map(Number);
      return [x + (left + width / 2) / 4, y + (top + height / 2) / 4];
    }
    return null;
  }
  // The settings dialog's title bar, or null when no dialog is shown.
  titleBar() {
    return this.box(titleBlue);
  }
  // The title read off the title bar `title`.
  titleText(title) {
    return this.read(title.left, title.top, title.right - title.left + 1, title.bottom - title.top + 1, 7, null, true, true);
  }
  // The diameters in the list of the main window `main`, written with the
  // decimal sign of the browser's regional format (a comma in Slovak), which
  // OCR may read as a point.
  listedDiameters(main) {
    const text = this.read(...main.list, 6);
    return { text, diameters: [...text.matchAll(/([0-9]+[.,][0-9]+) ?mm/g)].map((m) => Number(m[1].replace(",", "."))) };
  }
  // The texts of the diameter and the distance in the settings dialog whose
  // client area starts at `dialog`, inside the boxes' frames and left of the
  // arrows.
  diameterIn(dialog) {
    return this.read(dialog.left + 186, dialog.top + 18, 37, 17, 7, "0123456789.").trim();
  }
  distanceIn(dialog) {
    return this.read(dialog.left + 186, dialog.top + 42, 38, 18, 7, "0123456789.").trim();
  }
}

// The screenshots of one run of the test, numbered in the order taken, in
// `folder`, and copied into `keepFolder` when one is given.
export class Shots {
  constructor(folder, keepFolder) {
    this.folder = folder;
    this.keepFolder = keepFolder;
    this.taken = 0;
  }
  async take(page, name) {
    const file = path.join(this.folder, `${String(++this.taken).padStart(2, "0")}-${name}.png`);
    const scale = await windowScale(page);
    await page.screenshot({ path: file });
    if (this.keepFolder) {
      fs.mkdirSync(this.keepFolder, { recursive: true });
      fs.copyFileSync(file, path.join(this.keepFolder, path.basename(file)));
    }
    return new Shot(file, page.viewport(), scale);
  }
  // Waits until the main window has been painted and stands still: its
  // marks on the canvas, at the same place, size and scale in two shots one
  // after the other (the program enlarges and centres the window on the
  // page once it is shown). Null for both when it never is.
  async waitForMainWindow(page, what) {
    let last = null;
    for (let i = 0; i < 120; i++) {
      const shot = await this.take(page, `${what}-waiting`);
      const main = shot.main();
      const place = main && JSON.stringify({ client: main.client, size: main.size, scale: shot.windowScale });
      if (main && place === last) return { shot, main };
      last = place;
      await sleep(main ? 100 : 500);
    }
    return { shot: null, main: null };
  }
  // Waits until the settings dialog is shown whole: its title bar, in the
  // same place in two shots one after the other. The last shot and the
  // title bar, null when no dialog came.
  async waitForDialog(page, what) {
    let last = null;
    const shown = await poll(async () => {
      const shot = await this.take(page, `${what}-settings`);
      const title = shot.titleBar();
      const settled = title !== null && last !== null && JSON.stringify(title) === JSON.stringify(last);
      last = title;
      return { shot, title, settled };
    }, (answer) => answer.settled, { timeout: 15000, interval: 100 });
    return { shot: shown.shot, title: shown.title };
  }
  // Waits until no dialog is shown any more; whether none is.
  async waitForNoDialog(page, what) {
    const gone = await poll(async () => (await this.take(page, `${what}-closing`)).titleBar() === null,
                            (none) => none, { timeout: 15000, interval: 100 });
    return gone;
  }
}
