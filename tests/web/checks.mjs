// What the page tests share of their checks: the rows at which the main
// window must draw the marks, and the checks themselves.

// The marks' rows in the main window: the upper one, and the lower one
// `distanceCm` below it, 6 pixels a centimetre; at the dialog's default
// distance, 40 cm, row 350. What the page tests expect, written here and not
// read from the program (the C++ tests' are in tests/TubeRows.h, the shell
// tests' in tests/desktop.sh).
export const upperMarkRow = 110;
export const lowerMarkRowAt = (distanceCm) => upperMarkRow + 6 * distanceCm;
export const lowerMarkRow = lowerMarkRowAt(40);

// The checks of a page test: each said as "ok: ..." or "FAIL: ...", counted,
// and the run's end, which says how many passed and exits non-zero on any
// failure (or when nothing was checked).
let failures = 0;
let passed = 0;

export function check(ok, what) {
  if (ok) {
    passed++;
    console.log(`ok: ${what}`);
  } else {
    failures++;
    console.log(`FAIL: ${what}`);
  }
}

export function endChecks(name) {
  console.log(`${name}: ${passed} passed, ${failures} failed`);
  process.exit(failures === 0 && passed > 0 ? 0 : 1);
}

// Run in the page: a script written into it at run time, as a student's
// note would be were it ever taken as markup; whether it ran, which the
// page's content security policy forbids (and the browser reports).
export function injectedScriptRuns() {
  window.kalvorInjected = false;
  const script = document.createElement("script");
  script.textContent = "window.kalvorInjected = true;";
  document.body.appendChild(script);
  script.remove();
  return window.kalvorInjected;
}
