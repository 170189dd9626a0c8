// Kalvor's page in the system's headless Chromium, driven over the DevTools
// protocol by puppeteer-core: the page is served on 127.0.0.1 from the built
// folder, started, clicked where the buttons are and read back from
// screenshots (pixels, and OCR with tesseract, as the Windows test reads
// the stopwatch).
// Usage: node page_test.mjs PAGE_FOLDER [SCREENSHOT_FOLDER]
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

const pageDir = path.resolve(process.argv[2] ?? "build/web/page");
const keepDir = process.argv[3];
const work = fs.mkdtempSync(path.join(os.tmpdir(), "kalvor-page-"));
const chromium = process.env.KALVOR_CHROMIUM ?? "/usr/bin/chromium";

let failures = 0;
let passed = 0;
function check(ok, what) {
  if (ok) {
    passed++;
    console.log(`ok: ${what}`);
  } else {
    failures++;
    console.log(`FAIL: ${what}`);
  }
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A static server of the page's folder, as any web server would serve it.
const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript",
                ".wasm": "application/wasm", ".svg": "image/svg+xml" };
const server = http.createServer((request, response) => {
  const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
  const file = path.join(pageDir, path.normalize(name));
  if (!file.startsWith(pageDir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { "Content-Type": types[path.extname(file)] ?? "application/octet-stream" });
  fs.createReadStream(file).pipe(response);
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

// A screenshot as rows of RGB pixels (ImageMagick decodes the PNG).
class Shot {
  constructor(file) {
    this.file = file;
    const size = execFileSync("/usr/bin/identify", ["-format", "%w %h", file]).toString().split(" ");
    [this.width, this.height] = size.map(Number);
    this.rgb = execFileSync("/usr/bin/convert", [file, "-depth", "8", "rgb:-"], { maxBuffer: 1 << 26 });
  }
  pixel(x, y) {
    const i = 3 * (y * this.width + x);
    return [this.rgb[i], this.rgb[i + 1], this.rgb[i + 2]];
  }
  black(x, y) {
    return x >= 0 && y >= 0 && x < this.width && y < this.height && this.pixel(x, y).every((c) => c === 0);
  }
  // The main window's client area: its upper mark is the first row of 100
  // black pixels in a row; it starts at client x = 122 (inside the tube's
  // frame at x = 120), y = 110.
  clientOrigin() {
    for (let y = 0; y < this.height; y++) {
      let run = 0;
      for (let x = 0; x < this.width; x++) {
        run = this.black(x, y) ? run + 1 : 0;
        if (run === 100) return { left: x - 99 - 122, top: y - 110 };
      }
    }
    return null;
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
  // OCR of a part of the shot, enlarged and made black on white (light
  // text on a dark ground is turned over first).
  read(x, y, w, h, psm, whitelist, lightOnDark = false) {
    const part = path.join(work, `ocr-${x}-${y}.png`);
    execFileSync("/usr/bin/convert", [this.file, "-crop", `${w}x${h}+${x}+${y}`, "+repage",
      "-resize", "400%", "-colorspace", "Gray", "-threshold", "60%",
      ...(lightOnDark ? ["-negate"] : []), part]);
    const args = [part, "-", "--psm", String(psm)];
    if (whitelist) args.push("-c", `tessedit_char_whitelist=${whitelist}`);
    return execFileSync("tesseract", args, { stdio: ["ignore", "pipe", "ignore"] }).toString();
  }
}

let shots = 0;
async function shoot(page, name) {
  const file = path.join(work, `${String(++shots).padStart(2, "0")}-${name}.png`);
  await page.screenshot({ path: file });
  if (keepDir) {
    fs.mkdirSync(keepDir, { recursive: true });
    fs.copyFileSync(file, path.join(keepDir, path.basename(file)));
  }
  return new Shot(file);
}

// Waits until the main window has been painted: its marks are on the canvas.
async function waitForMainWindow(page, what) {
  for (let i = 0; i < 120; i++) {
    const shot = await shoot(page, `${what}-waiting`);
    const client = shot.clientOrigin();
    if (client) return { shot, client };
    await sleep(500);
  }
  return { shot: null, client: null };
}

async function click(page, client, x, y) {
  await page.mouse.click(client.left + x, client.top + y);
}

// The settings dialog's title bar: Qt draws the active window's title bar
// in this blue, with the title in white.
const titleBlue = [48, 140, 198];
async function openSettings(page, client, what) {
  // Settings (Button2 at 12, 360, 75 x 25).
  await click(page, client, 49, 372);
  await sleep(1500);
  const shot = await shoot(page, `${what}-settings`);
  const title = shot.box(titleBlue);
  const text = title ? shot.read(title.left, title.top, title.right - title.left + 1,
                                 title.bottom - title.top + 1, 7, null, true) : "";
  check(/Zadaj pociatocne hodnoty/.test(text),
        `${what}: Settings opens the dialog "Zadaj pociatocne hodnoty" (read: ${JSON.stringify(text.trim())})`);
  return { shot, title };
}

const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  // Qt's loader needs WebGL, which headless Chromium gives through SwiftShader.
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
         "--no-first-run", "--no-default-browser-check", "--lang=sk"],
});

async function openPage(width, height, what) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: 1 });
  const foreign = [];
  page.on("request", (request) => {
    const url = request.url();
    if (!url.startsWith(origin) && !url.startsWith("data:") && !url.startsWith("blob:")) foreign.push(url);
  });
  const errors = [];
  page.on("pageerror", (error) => errors.push(String(error)));
  await page.goto(`${origin}/kalvor.html`);
  const started = Date.now();
  const { shot, client } = await waitForMainWindow(page, what);
  check(client !== null, `${what}: the main window is painted (${Date.now() - started} ms)`);
  return { page, shot, client, foreign, errors };
}

try {
  // A desktop-sized page.
  const desk = await openPage(1024, 768, "1024x768");
  const { page } = desk;
  check((await page.title()) === "Kalvor", "the page's title is Kalvor");
  check((await page.$eval("html", (e) => e.lang)) === "sk", 'the page is marked lang="sk"');
  const icon = await page.$$eval("link[rel=icon]", (links) => links.map((e) => e.href)[0] ?? null);
  check(icon !== null && (await fetch(icon)).ok, `the page's icon ${icon} is served`);
  if (desk.client) {
    const { client } = desk;
    // Start sits at 12, 40 and measures 75 x 25; Start/Stop at 12, 80, 73 x 25.
    await click(page, client, 49, 52);
    await sleep(4000);
    await click(page, client, 48, 92);
    await sleep(2000);
    await click(page, client, 48, 92);
    await sleep(1000);
    const after = await shoot(page, "after-run");
    const at = (x, y) => [client.left + x, client.top + y];
    check(after.black(...at(130, 110)), "the upper mark stands at y = 110");
    check(after.black(...at(130, 350)), "the lower mark stands at y = 350");
    check(!after.black(...at(130, 200)), "no black row where no mark belongs");
    // The ball's column: its first black row apart from the two marks.
    let ball = null;
    for (let y = 0; y < 560 && ball === null; y++)
      if (y !== 110 && y !== 350 && after.black(...at(175, y))) ball = y;
    check(ball !== null && ball > 60 && ball < 400, `the ball has moved down the tube (top at y = ${ball})`);
    // The stopwatch display (Label2 at 10, 272).
    const time = after.read(...at(10, 272), 150, 40, 7, "0123456789.").replace(/\s/g, "");
    check(/^[0-9]+\.[0-9][0-9]$/.test(time) && Number(time) >= 1.5 && Number(time) <= 3.5,
      `the stopwatch shows ${time} s for two presses 2 s apart`);
    // The list (Memo1 at 12, 136, 97 x 97) holds the ball's diameter.
    const list = after.read(...at(12, 136), 97, 97, 6);
    check(/2\.8 ?mm/.test(list), `the list holds "2.8 mm" (read: ${JSON.stringify(list.trim())})`);
    await openSettings(page, client, "1024x768");
  }
  check(desk.foreign.length === 0, `the page fetches nothing from elsewhere ${desk.foreign.join(" ")}`);
  check(desk.errors.length === 0, `the page raises no script errors ${desk.errors.join(" ")}`);
  await page.close();

  // A small phone: the whole main window is in view (in a browser Qt shows
  // it without a frame, filling the page from its top left corner), and so
  // is the whole settings dialog with its title bar.
  const phone = await openPage(390, 844, "390x844");
  if (phone.client) {
    const { left, top } = phone.client;
    check(left >= 0 && top >= 0 && left + 262 <= 390 && top + 566 <= 844,
      `390x844: the main window (${left}, ${top}, 262 x 566) is in view`);
    const { title } = await openSettings(phone.page, phone.client, "390x844");
    // The dialog is 275 pixels wide inside its frame.
    check(title !== null && title.left >= 0 && title.top >= 0 && title.right < 390 &&
          title.right - title.left + 1 >= 275,
          `390x844: the dialog's title bar is in view, whole (${JSON.stringify(title)})`);
  }
  await phone.page.close();
} finally {
  await browser.close();
  server.close();
  fs.rmSync(work, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
