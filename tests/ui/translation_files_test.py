#!/usr/bin/env python3
"""Kalvor's translation files are whole and current.

For each ui/language/translations/kalvor_<language>.ts: lrelease finds every
text finished and none left out; no entry is unfinished, obsolete or empty;
each translation keeps the placeholders of its Slovak source (%1, %2, ...,
%n), none dropped and none added; and lupdate, run over today's sources,
would change nothing in it (a text changed in the sources without its
translations fails here).

And what a reader of each language would check by eye, in every text of the
language (the translations, the student's guide, for English the teacher's
guide, the menu entry, the software centre's text and the installer's):
the accelerators of one window are distinct; every Alt+ key a guide names
is the accelerator of the button it names; no letters that only Slovak
writes in a Czech, Hungarian or English text; the language's own quotation
marks and apostrophe only; and the menu entry and the software centre
describe the program in the words of the installed page.

The languages are those of ui/language/languages.tsv: a translation file
for each but the first, and no other.

Usage: translation_files_test.py <source folder> <lupdate> <lrelease> <lupdate.json>
(lupdate.json: the options and sources of the build's lupdate targets,
written by ui/language/CMakeLists.txt)
"""
import collections
import json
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


def check_current(ts, source_dir, lupdate, lupdate_setup, folder):
    copy = folder / ts.name
    shutil.copyfile(ts, copy)
    language = ET.parse(ts).getroot().get("language")
    # As the build's target kalvor_translation_<language>_lupdate runs it: its
    # project (the sources), its options, the file's language.
    project = folder / f"{ts.stem}.json"
    project.write_text(json.dumps({"projectFile": str(source_dir / "ui/language/CMakeLists.txt"),
                                   "includePaths": [], "sources": lupdate_setup["sources"],
                                   "translations": [str(copy)]}), encoding="utf-8")
    subprocess.run([lupdate, "-project", str(project), *lupdate_setup["options"], "-target-language", language],
                   cwd=source_dir, check=True, capture_output=True)
    if copy.read_bytes() != ts.read_bytes():
        return [f"{ts.name} is not current with the sources: run scripts/update-translations.sh"]
    return []


# ---------------------------------------------------------------------------
# Each language's texts, as its readers see them.

def language_list(source_dir):
    """The rows of ui/language/languages.tsv, the program's own language first."""
    lines = (source_dir / "ui/language/languages.tsv").read_text(encoding="utf-8").splitlines()
    rows = [line.split("\t") for line in lines if line and not line.startswith("#")]
    return [dict(zip(rows[0], row)) for row in rows[1:]]


# Set by main() from the list: each language's code, the installer's name
# of each (LANG_<NAME> in packaging/windows/languages.nsh), and its student's
# guide in docs/.
LANGUAGES = ()
NSIS_LANGUAGES = {}
GUIDES = {}

# The quotation marks a language writes, opening and closing; the apostrophe
# it writes, if any. Every other mark of the kind is a fault in its texts.
QUOTES = {"sk": ("„", "“"), "hu": ("„", "”"), "uk": ("«", "»"), "cs": ("„", "“"), "en": ("“", "”")}
APOSTROPHES = {"uk": "’", "en": "’"}
QUOTE_LIKE = set("\"„“”«»‚‘‹›'ʼ’")
# Letters of Slovak that Czech, Hungarian and English do not write, but in a
# Slovak text quoted as such: "(in Slovak “Zväčšiť na výšku stránky”)".
SLOVAK_ONLY = set("äôľĺŕÄÔĽĹŔ")
QUOTED_AS_SLOVAK = {"en": "in Slovak "}


class Text:
    """One text a reader reads whole: a translation, a paragraph of a guide."""

    def __init__(self, where, text):
        self.where, self.text = where, text


def translations(source_dir, language):
    """Each message of the language's .ts: (context, Slovak source, translation)."""
    ts = source_dir / f"ui/language/translations/kalvor_{language}.ts"
    for context in ET.parse(ts).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            forms = [form.text or "" for form in translation.iter("numerusform")] or [translation.text or ""]
            for form in forms:
                yield name, message.findtext("source"), form


def slovak_messages(source_dir):
    """The Slovak sources, as Slovak shows them: the sources of any .ts."""
    return [(context, source, source) for context, source, _ in translations(source_dir, "hu")]


def messages(source_dir, language):
    return slovak_messages(source_dir) if language == "sk" else list(translations(source_dir, language))


def guide_files(source_dir, language):
    """The student's guide of the language, and its teacher's guide where it
    has one (navod.en.md beside ucitel.en.md)."""
    student = f"docs/{GUIDES[language]}"
    teacher = student.replace("docs/navod", "docs/ucitel", 1)
    return [student] + ([teacher] if (source_dir / teacher).is_file() else [])


def prose(markdown):
    """A guide's paragraphs without its code, code spans and comments."""
    markdown = re.sub(r"(?ms)^```.*?^```[^\n]*$", "", markdown)
    markdown = re.sub(r"(?s)<!--.*?-->", "", markdown)
    markdown = re.sub(r"(?m)^    .*$", "", markdown)  # indented code
    markdown = re.sub(r"`[^`]*`", "", markdown)
    return [" ".join(paragraph.split()) for paragraph in re.split(r"\n\s*\n", markdown) if paragraph.strip()]


def desktop_entries(source_dir):
    """The menu entry's keys: {(key, language): value}; Slovak is the default."""
    entries = {}
    for line in (source_dir / "packaging/sk.kalvor.Kalvor.desktop").read_text(encoding="utf-8").splitlines():
        found = re.match(r"([A-Za-z]+)(?:\[([a-z]+)\])?=(.*)", line)
        if found:
            entries[(found.group(1), found.group(2) or "sk")] = found.group(3)
    return entries


def metainfo_texts(source_dir):
    """The software centre's texts: (element, language, text); English is the default."""
    root = ET.parse(source_dir / "packaging/sk.kalvor.Kalvor.metainfo.xml").getroot()
    lang = "{http://www.w3.org/XML/1998/namespace}lang"
    for element in root.iter():
        if element.tag in ("summary", "p", "li", "caption"):
            yield element.tag, element.get(lang, "en"), " ".join("".join(element.itertext()).split())


def installer_texts(source_dir):
    """The installer's own texts: (name, language, text)."""
    nsh = (source_dir / "packaging/windows/languages.nsh").read_text(encoding="utf-8")
    for name, language, text in re.findall(r'(?m)^LangString (\w+) \$\{LANG_(\w+)\} "(.*)"$', nsh):
        yield name, NSIS_LANGUAGES.get(language, f"LANG_{language}"), text.replace("$\\n", " ")


def check_installer_texts(source_dir):
    """Each of the installer's texts is given once in every language of the
    list, and in no other."""
    given = collections.defaultdict(list)
    for name, language, _ in installer_texts(source_dir):
        given[name].append(language)
    return [f"languages.nsh: {name} is given in {sorted(languages)}, not once in each of {sorted(LANGUAGES)}"
            for name, languages in given.items() if sorted(languages) != sorted(LANGUAGES)]


def texts_of(source_dir, language):
    """Every text a reader of `language` reads."""
    texts = [Text(f"kalvor_{language}.ts: {context}: \"{source}\"", shown)
             for context, source, shown in messages(source_dir, language)]
    for file in guide_files(source_dir, language):
        texts += [Text(f"{file}: \"{paragraph[:60]}…\"", paragraph)
                  for paragraph in prose((source_dir / file).read_text(encoding="utf-8"))]
    texts += [Text(f"sk.kalvor.Kalvor.desktop: {key}[{language}]", value)
              for (key, shown_in), value in desktop_entries(source_dir).items() if shown_in == language]
    texts += [Text(f"sk.kalvor.Kalvor.metainfo.xml: <{tag} xml:lang=\"{language}\">", text)
              for tag, shown_in, text in metainfo_texts(source_dir) if shown_in == language]
    texts += [Text(f"languages.nsh: {name} ({language})", text)
              for name, shown_in, text in installer_texts(source_dir) if shown_in == language]
    return texts


def check_marks(source_dir, language):
    """Quotation marks, apostrophes and letters as the language writes them."""
    faults = []
    opening, closing = QUOTES[language]
    allowed = {opening, closing, APOSTROPHES.get(language)}
    for text in texts_of(source_dir, language):
        strays = sorted({c for c in text.text if c in QUOTE_LIKE and c not in allowed})
        if strays:
            faults.append(f"{text.where}: {' '.join(strays)} (this language writes {opening}…{closing}"
                          + (f" and the apostrophe {APOSTROPHES[language]})" if language in APOSTROPHES else ")"))
        if text.text.count(opening) != text.text.count(closing):
            faults.append(f"{text.where}: {text.text.count(opening)} {opening} but {text.text.count(closing)} {closing}")
        if language in ("cs", "hu", "en"):
            own = text.text
            if language in QUOTED_AS_SLOVAK:
                own = re.sub(re.escape(QUOTED_AS_SLOVAK[language] + opening) + f"[^{closing}]*{closing}", "", own)
            slovak = sorted({c for c in own if c in SLOVAK_ONLY})
            if slovak:
                faults.append(f"{text.where}: Slovak letters {' '.join(slovak)}")
    return faults


def mnemonic(caption):
    """The letter a caption's single & marks, upper case, or None."""
    found = re.search(r"(?<!&)&([^&\s])", caption.replace("&&", ""))
    return found.group(1).upper() if found else None


def check_accelerators(source_dir, language):
    """One window's accelerators are distinct, and a guide's Alt+ keys press
    the button they are named with."""
    faults = []
    shown = messages(source_dir, language)
    by_window = collections.defaultdict(dict)
    for context, source, text in shown:
        key = mnemonic(text)
        if key is None:
            continue
        if key in by_window[context]:
            faults.append(f"kalvor_{language}.ts: {context}: \"{text}\" and \"{by_window[context][key]}\" share Alt+{key}")
        by_window[context][key] = text
    # The main window's buttons as a guide names them, with the keys that
    # press them: the caption's own, and the Slovak one where the caption's
    # is no Latin letter (ui/widgets/LatinMnemonics.h).
    captions = {}
    for context, source, text in shown:
        if context != "MainWindow" or not (mnemonic(source) or source == "Start/Stop"):
            continue
        own, slovak = mnemonic(text), mnemonic(source)
        keys = {own} if own else set()
        if slovak and own and not re.fullmatch("[A-Z]", own) and slovak not in by_window[context]:
            keys.add(slovak)
        captions[text.replace("&", "")] = keys
    for file in guide_files(source_dir, language):
        named = set()
        for paragraph in prose((source_dir / file).read_text(encoding="utf-8")):
            for found in re.finditer(r"Alt\+(\w)", paragraph):
                before = paragraph[:found.start()]
                # The button named in brackets right after the key, "Alt+S
                # (Пуск)", or else the one named last before it; "Start"
                # inside "Start/Stop" is the stopwatch's.
                last, button = -1, None
                for caption in captions:
                    for at in (m.start() for m in re.finditer(r"(?<!\w)" + re.escape(caption) + r"(?![\w/])", before)):
                        if at > last:
                            last, button = at, caption
                bracketed = re.match(r" \(([^)]*)\)", paragraph[found.end():])
                if bracketed and bracketed.group(1) in captions:
                    button = bracketed.group(1)
                key = found.group(1).upper()
                if button is None or key not in captions[button]:
                    faults.append(f"{file}: Alt+{found.group(1)} after "
                                  + (f"\"{button}\", whose keys are {sorted(captions[button])}" if button else "no button"))
                named.add(key)
        if file.startswith("docs/navod"):
            for caption, keys in captions.items():
                for key in sorted(keys - named):
                    faults.append(f"{file} does not name Alt+{key} of \"{caption}\"")
    return faults


def check_descriptions(source_dir, language):
    """The menu entry's comment and the software centre's summary are the
    installed page's description of the program."""
    description = "Meranie viskozity kvapaliny metódou padajúcej guľôčky"
    page = {source: text for context, source, text in messages(source_dir, language) if context == "Page"}
    faults = []
    if description not in page:
        return [f"kalvor_{language}.ts has no page text \"{description}\""]
    wanted = page[description]
    comment = desktop_entries(source_dir).get(("Comment", language))
    if comment != wanted:
        faults.append(f"sk.kalvor.Kalvor.desktop: Comment[{language}] is \"{comment}\", the page's \"{wanted}\"")
    summaries = [text for tag, shown_in, text in metainfo_texts(source_dir) if tag == "summary" and shown_in == language]
    if summaries != [wanted]:
        faults.append(f"sk.kalvor.Kalvor.metainfo.xml: summary ({language}) is {summaries}, the page's \"{wanted}\"")
    return faults


def main():
    global LANGUAGES, NSIS_LANGUAGES, GUIDES
    source_dir = pathlib.Path(sys.argv[1])
    lupdate, lrelease = sys.argv[2], sys.argv[3]
    lupdate_setup = json.loads(pathlib.Path(sys.argv[4]).read_text(encoding="utf-8"))
    rows = language_list(source_dir)
    LANGUAGES = tuple(row["code"] for row in rows)
    NSIS_LANGUAGES = {row["installer"].upper(): row["code"] for row in rows}
    GUIDES = {row["code"]: row["guide"] for row in rows}
    files = sorted((source_dir / "ui/language/translations").glob("kalvor_*.ts"))
    expected = {f"kalvor_{language}.ts" for language in LANGUAGES[1:]}
    faults = [f"{name} is missing" for name in sorted(expected - {ts.name for ts in files})]
    faults += [f"{name} is of no language of languages.tsv" for name in sorted({ts.name for ts in files} - expected)]
    files = [ts for ts in files if ts.name in expected]
    with tempfile.TemporaryDirectory() as folder:
        for ts in files:
            faults += check_entries(ts)
            faults += check_lrelease(ts, lrelease, pathlib.Path(folder))
            faults += check_current(ts, source_dir, lupdate, lupdate_setup, pathlib.Path(folder))
    faults += check_installer_texts(source_dir)
    if set(QUOTES) != set(LANGUAGES):
        faults.append(f"the quotation marks are known for {sorted(QUOTES)}, the languages are {sorted(LANGUAGES)}")
    for language in LANGUAGES:
        faults += check_marks(source_dir, language)
        faults += check_accelerators(source_dir, language)
        faults += check_descriptions(source_dir, language)
    for fault in faults:
        print("FAIL:", fault)
    print(f"{len(files)} translation files, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
