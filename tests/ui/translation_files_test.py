#!/usr/bin/env python3
"""Kalvor's translation files are whole and current.

For each ui/language/translations/kalvor_<language>.ts: lrelease finds every
text finished and none left out; no entry is unfinished, obsolete or empty;
each translation keeps the placeholders of its Slovak source (%1, %2, ...,
%n), none dropped and none added; and lupdate, run over today's sources,
would change nothing in it (a text changed in the sources without its
translations fails here).

Usage: translation_files_test.py <source folder> <lupdate> <lrelease>
"""
import collections
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

PLACEHOLDER = re.compile(r"%(?:L?\d+|n)")


def placeholders(text):
    return collections.Counter(PLACEHOLDER.findall(text or ""))


def check_entries(ts):
    faults = []
    for context in ET.parse(ts).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source")
            translation = message.find("translation")
            where = f"{ts.name}: {name}: \"{source}\""
            kind = translation.get("type")
            if kind in ("unfinished", "obsolete", "vanished"):
                faults.append(f"{where} is {kind}")
                continue
            forms = [form.text for form in translation.iter("numerusform")] or [translation.text]
            for form in forms:
                if not form:
                    faults.append(f"{where} has an empty translation")
                elif placeholders(form) != placeholders(source):
                    faults.append(f"{where}: \"{form}\" has {sorted(placeholders(form).elements())}, "
                                  f"the source {sorted(placeholders(source).elements())}")
    return faults


def check_lrelease(ts, lrelease, folder):
    run = subprocess.run([lrelease, str(ts), "-qm", str(folder / (ts.stem + ".qm"))],
                         capture_output=True, text=True, check=True)
    report = run.stdout + run.stderr
    finished = re.search(r"Generated (\d+) translation\(s\) \((\d+) finished and (\d+) unfinished\)", report)
    if not finished:
        return [f"{ts.name}: lrelease said: {report.strip()}"]
    faults = []
    if finished.group(3) != "0":
        faults.append(f"{ts.name}: lrelease: {finished.group(0)}")
    if "untranslated" in report:
        faults.append(f"{ts.name}: lrelease: {report.strip()}")
    return faults


def check_current(ts, source_dir, lupdate, folder):
    copy = folder / ts.name
    shutil.copyfile(ts, copy)
    language = ET.parse(ts).getroot().get("language")
    # The options of scripts/update-translations.sh.
    subprocess.run([lupdate, "-silent", "-extensions", "cpp,h,ui", "-no-obsolete", "-locations", "none",
                    "-source-language", "sk", "-target-language", language, "ui", "packaging/web/page-texts.js",
                    "packaging/web/page-static-texts.js",
                    "-ts", str(copy)],
                   cwd=source_dir, check=True, capture_output=True)
    if copy.read_bytes() != ts.read_bytes():
        return [f"{ts.name} is not current with the sources: run scripts/update-translations.sh"]
    return []


def main():
    source_dir = pathlib.Path(sys.argv[1])
    lupdate, lrelease = sys.argv[2], sys.argv[3]
    files = sorted((source_dir / "ui/language/translations").glob("kalvor_*.ts"))
    expected = {f"kalvor_{language}.ts" for language in ("hu", "uk", "cs", "en")}
    faults = [f"{name} is missing" for name in sorted(expected - {ts.name for ts in files})]
    with tempfile.TemporaryDirectory() as folder:
        for ts in files:
            faults += check_entries(ts)
            faults += check_lrelease(ts, lrelease, pathlib.Path(folder))
            faults += check_current(ts, source_dir, lupdate, pathlib.Path(folder))
    for fault in faults:
        print("FAIL:", fault)
    print(f"{len(files)} translation files, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
