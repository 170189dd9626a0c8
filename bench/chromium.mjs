// What the page benchmarks (web_load.mjs, web_memory.mjs) share: the
// system's headless Chromium as they launch it, and the memory of the
// page's renderer process.
import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";

const here = path.dirname(new URL(import.meta.url).pathname);
const require = createRequire(path.join(here, "../tests/web/package.json"));
const puppeteer = require("puppeteer-core");

// Headless Chromium in Slovak, the program's own language.
export function launchChromium() {
  return puppeteer.launch({
    executablePath: process.env.KALVOR_CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    // Qt's loader needs WebGL, which headless Chromium gives through SwiftShader.
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
           "--no-first-run", "--no-default-browser-check", "--lang=sk"],
  });
}

// The page's renderer: the largest renderer process started by the browser
// whose process is `browserPid` (only one page is open at a time), in KiB:
// resident now (VmRSS) and at its peak (VmHWM).
export function rendererMemory(browserPid) {
  const status = (pid) => fs.readFileSync(`/proc/${pid}/status`, "utf8");
  const field = (text, name) => Number(new RegExp(`^${name}:\\s+(\\d+)`, "m").exec(text)[1]);
  const ours = (pid) => {
    for (let p = pid; p > 1; p = field(status(p), "PPid")) if (p === browserPid) return true;
    return false;
  };
  let best = null;
  for (const pid of fs.readdirSync("/proc").filter((d) => /^\d+$/.test(d)).map(Number)) {
    try {
      const cmdline = fs.readFileSync(`/proc/${pid}/cmdline`, "utf8");
      if (!cmdline.includes("--type=renderer") || !ours(pid)) continue;
      const text = status(pid);
      const sample = { rss: field(text, "VmRSS"), hwm: field(text, "VmHWM") };
      if (!best || sample.rss > best.rss) best = sample;
    } catch {
      // a process that ended while it was read
    }
  }
  return best ?? { rss: NaN, hwm: NaN };
}
