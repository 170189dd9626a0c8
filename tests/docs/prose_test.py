#!/usr/bin/env python3
"""The prose of the tree names what is in it.

Every file path that a comment or a page names (for example
ui/widgets/Labels.h, scripts/update-translations.sh, or a file of the
comment's own folder by its name) exists in the source tree, or the build's
code makes it; every name of code that they give (a class, function or
member in backticks, in the Class::member form, or written as a call,
name()) occurs in the code, its comments left out (the guides for the
student and the teacher name files but no code); a section they name by
its title in quotes is a heading of its page; and docs/development.md's
table of the rooms says what each library links, as its CMakeLists.txt
does and as its sources' includes need. A comment that names a class renamed or a file moved fails here.

Usage: prose_test.py SOURCE_DIR [QT_INCLUDE_DIR...]

Qt's names (QLabel, QAbstractButton::clicked) are looked up in Qt's headers
when their folders are given; the names of other libraries and of the
systems the program runs on are listed below, each with where it comes
from.
"""

import os
import re
import sys

SOURCE = os.path.abspath(sys.argv[1])
QT_INCLUDES = [d for d in sys.argv[2:] if os.path.isdir(d)]

# Folders of the tree that hold no prose of ours: builds, Git, npm's
# packages, the fuzzers' corpus, and the notices, which are others' texts.
SKIPPED_DIRS = {".git", "node_modules"}
UNREAD = ("fuzz/corpus/", "packaging/notices/")
THIS = "tests/docs/prose_test.py"

C_LIKE = (".cpp", ".h", ".js", ".mjs")
HASH_LIKE = (".cmake", ".sh", ".py", ".supp")
HASH_NAMES = ("CMakeLists.txt",)
PAGES = (".md",)
# Code that is neither of those, read whole for the code's names: the forms,
# the presets, the page.
OTHER_CODE = (".ui", ".json", ".html", ".in", ".xml", ".desktop", ".nsh")

# A file named by its name alone is one of these kinds.
FILE_EXTENSIONS = (
    "h", "cpp", "md", "sh", "py", "cmake", "ui", "ts", "js", "mjs", "json", "svg",
    "rgba", "nsh", "in", "supp", "patch", "xml", "desktop", "txt", "dict",
)

# Files named in the prose that are others' and that nothing in the tree
# names in its code: where each is.
OTHER_FILES = {
    "qstring.cpp": "Qt's source (qtbase/src/corelib/text/)",
    "qlineedit.cpp": "Qt's source (qtbase/src/widgets/widgets/)",
    "node_modules": "npm's folder of installed packages",
    "Node.js": "the program, not a file",
}

# Names of code that are not Kalvor's nor Qt's, and that the code does not
# spell so: where each comes from.
OTHER_NAMES = {
    "FcFontSort": "fontconfig's, which Qt calls",
    "FcConfigSubstitute": "fontconfig's, which Qt calls",
    "setupFontEngine": "Qt's, private (its font database's), in no public header",
    "PlaySound": "the Windows API's; the code calls its wide form, PlaySoundW",
}

# Words in backticks that name no code: programs, and the browser's attributes
# and events.
NOT_NAMES = {
    "linguist": "Qt Linguist, the program",
    "inputmode": "an HTML attribute, which the page does not set",
    "touchstart": "the browser's event",
    "touchmove": "the browser's event",
}

# Namespaces whose members are not looked up: the C++ library's, and CMake's
# imported targets.
FOREIGN_SCOPES = {"std", "Qt6", "GTest", "Python3", "emscripten"}

failures = []


def fail(where, message):
    failure = f"{where}: {message}"
    if failure not in failures:
        failures.append(failure)


def relative(path):
    return os.path.relpath(path, SOURCE).replace(os.sep, "/")


def tree_files():
    for folder, dirs, files in os.walk(SOURCE):
        dirs[:] = sorted(d for d in dirs if d not in SKIPPED_DIRS and not d.startswith("build"))
        for name in sorted(files):
            yield relative(os.path.join(folder, name))


FILES = list(tree_files())
FILE_SET = set(FILES)
DIR_SET = {"/".join(f.split("/")[:i]) for f in FILES for i in range(1, f.count("/") + 1)}
TOP = {f.split("/")[0] for f in FILES}


def read(path):
    with open(os.path.join(SOURCE, path), encoding="utf-8", errors="replace") as f:
        return f.read()


# --- Comments and code apart ---------------------------------------------


def split_c_like(text, javascript):
    """The comments (with their line numbers) and the code with no comments."""
    comments, code = [], []
    i, n, line = 0, len(text), 1
    quotes = "\"'`" if javascript else "\"'"
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            comments.append((line, text[i + 2:end]))
            i = end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end
            comments.append((line, text[i + 2:end]))
            line += text.count("\n", i, end)
            i = end + 2
        elif not javascript and text.startswith('R"', i) and (i == 0 or not text[i - 1].isalnum()):
            open_paren = text.find("(", i)
            delimiter = text[i + 2:open_paren]
            end = text.find(")" + delimiter + '"', open_paren)
            end = n if end < 0 else end + len(delimiter) + 2
            code.append(text[i:end])
            line += text.count("\n", i, end)
            i = end
        elif c in quotes and not (c == "'" and i > 0 and text[i - 1].isalnum()):
            # A literal, to its closing quote; a C++ digit separator (1'000) is none.
            j = i + 1
            while j < n and text[j] != c and (c == "`" or text[j] != "\n"):
                j += 2 if text[j] == "\\" else 1
            code.append(text[i:j + 1])
            line += text.count("\n", i, j + 1)
            i = j + 1
        else:
            if c == "\n":
                line += 1
            code.append(c)
            i += 1
    return comments, "".join(code)


def split_hash_like(text):
    comments, code = [], []
    for number, row in enumerate(text.split("\n"), 1):
        quote = None
        cut = None
        for k, c in enumerate(row):
            if quote:
                if c == quote:
                    quote = None
                elif c == "\\":
                    continue
            elif c in "\"'":
                quote = c
            elif c == "#" and (k == 0 or row[k - 1] in " \t;(") and not row.startswith("#!"):
                cut = k
                break
        if cut is None:
            code.append(row)
        else:
            comments.append((number, row[cut + 1:]))
            code.append(row[:cut])
    return comments, "\n".join(code)


def kind(path):
    name = path.rsplit("/", 1)[-1]
    if name.endswith(C_LIKE):
        return "c"
    if name.endswith(HASH_LIKE) or name in HASH_NAMES:
        return "hash"
    if name.endswith(PAGES):
        return "page"
    if name.endswith(OTHER_CODE):
        return "code"
    return None


PROSE = []  # (file, line, text)
CODE = {}  # file -> its code without comments
for path in FILES:
    k = kind(path)
    # This test's own cases name what is not there, on purpose.
    if k is None or "/translations/" in path or path.startswith(UNREAD) or path == THIS:
        continue
    text = read(path)
    if k == "c":
        comments, code = split_c_like(text, path.endswith((".js", ".mjs")))
    elif k == "hash":
        comments, code = split_hash_like(text)
    elif k == "page":
        comments, code = [(1, text)], ""
    else:
        comments, code = [], text
    # A comment of several lines is read whole: a name or a title may run
    # over a line's end.
    merged = []
    for line, body in comments:
        if merged and merged[-1][0] + merged[-1][1].count("\n") + 1 == line:
            merged[-1] = (merged[-1][0], merged[-1][1] + "\n" + body)
        else:
            merged.append((line, body))
    PROSE.extend((path, line, body) for line, body in merged)
    if code:
        CODE[path] = code

WORD = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
CODE_WORDS = {}
for path, code in CODE.items():
    CODE_WORDS[path] = set(WORD.findall(code))
ALL_WORDS = set().union(*CODE_WORDS.values())


def line_of(text, offset, first):
    return first + text.count("\n", 0, offset)


# --- Paths -----------------------------------------------------------------

PATH = re.compile(r"[A-Za-z0-9_.*<>{}\-/]*[A-Za-z0-9_*>}/]")
EXTENSION = re.compile(r"\.(" + "|".join(FILE_EXTENSIONS) + r")$")


def as_pattern(token):
    """A path as a regular expression: <language> and * stand for any name."""
    pattern = ""
    for part in re.split(r"(<[^>/]*>|\*|\{[^}/]*\})", token):
        if part.startswith("<") or part == "*":
            pattern += r"[^/]*"
        elif part.startswith("{"):
            pattern += "(" + "|".join(re.escape(p) for p in part[1:-1].split(",")) + ")"
        else:
            pattern += re.escape(part)
    return re.compile(pattern + "$")


def exists(token, near):
    """Whether `token` names a file or folder of the tree: from the root,
    from the folder of the file that names it, or a file or folder of that
    name anywhere (a file of a folder named beside it)."""
    token = token.rstrip("/")
    folder = near.rsplit("/", 1)[0] if "/" in near else ""
    candidates = [token]
    if folder:
        candidates.append(f"{folder}/{token}")
    if not re.search(r"[*<{]", token):
        if any(c in FILE_SET or c in DIR_SET for c in candidates):
            return True
        suffix = "/" + token
        return any(f.endswith(suffix) for f in FILE_SET) or any(d.endswith(suffix) for d in DIR_SET)
    patterns = [as_pattern(c) for c in candidates] + [as_pattern(".*/" + token)]
    everything = FILE_SET | DIR_SET
    return any(p.match(f) for p in patterns for f in everything) or any(
        re.compile(r"(.*/)?" + as_pattern(token).pattern).match(f) for f in everything)


def made(token):
    """Whether the build or a script makes the file: its name is in their
    code (a file's own name, for one named in a folder of the build's), or,
    for a program, whether its source is in the tree (bench/startup_phases
    from bench/startup_phases.cpp)."""
    name = token.rstrip("/").rsplit("/", 1)[-1]
    if "." in name and not re.search(r"[*<{]", name):
        named = re.compile(r"(?<![\w.-])" + re.escape(name) + r"(?![\w.])")
        if any(named.search(code) for code in CODE.values()):
            return True
    return "." not in name and any(f.startswith(token + ".") for f in FILE_SET)


def is_path(token):
    if "://" in token or token.startswith(("/", "~", "$", ".", "-")):
        return False
    parts = token.split("/")
    if "/" in token:
        if parts[0] == "build" or parts[0].startswith("build"):
            return False  # what a build makes
        if parts[0] in TOP and parts[0] not in ("CMakeLists.txt",):
            return True
        return bool(EXTENSION.search(token)) and token[0].isalpha()
    return bool(EXTENSION.search(token)) and token[0].isalpha() and not token.startswith("e.")


def check_paths(path, first, text):
    for match in PATH.finditer(text):
        token = match.group(0)
        start = match.start()
        # Part of a longer address, an option, a variable or a URL.
        before = text[max(0, start - 3):start]
        if before.endswith(("/", "$", "@", "-", "~", ":", ".")) or before.endswith("${"):
            continue
        token = token.rstrip(".")
        if not is_path(token):
            continue
        name = token.rstrip("/").rsplit("/", 1)[-1]
        if not (name in OTHER_FILES or exists(token, path) or made(token)):
            fail(f"{path}:{line_of(text, start, first)}", f"names {token}, which is not in the tree")


# --- Names -----------------------------------------------------------------

DEFINITION = r"\b(?:class|struct|namespace|enum class|enum|union)\s+{}\s*(?:final\s*)?(?:[:{{]|$)"


def defined_in(name):
    pattern = re.compile(DEFINITION.format(re.escape(name)), re.M)
    return [p for p, code in CODE.items() if pattern.search(code)]


QT_HEADERS = {}


def qt_header(name):
    """The text of the Qt header that declares class `name`, or None."""
    if name in QT_HEADERS:
        return QT_HEADERS[name]
    text = None
    for folder in QT_INCLUDES:
        for module in sorted(os.listdir(folder)):
            forward = os.path.join(folder, module, name)
            if os.path.isfile(forward):
                with open(forward, encoding="utf-8", errors="replace") as f:
                    included = re.search(r'#include "([^"]+)"', f.read())
                real = os.path.join(folder, module, included.group(1)) if included else forward
                with open(real, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                break
        if text:
            break
    QT_HEADERS[name] = text
    return text


def is_qt(name):
    return bool(QT_INCLUDES) and re.match(r"Q[A-Z]", name) and name not in ALL_DEFINED


# The classes, structs, enums and namespaces the code defines (not those it
# only declares).
ALL_DEFINED = set()
for code in CODE.values():
    ALL_DEFINED.update(re.findall(
        r"\b(?:class|struct|namespace|enum class|enum)\s+([A-Za-z_]\w*)\s*(?:final\s*)?(?:[:{]|$)", code, re.M))


def known(name):
    if name in OTHER_NAMES or name in ALL_WORDS:
        return True
    return bool(is_qt(name)) and qt_header(name) is not None


def known_member(scope, member, where):
    if scope in FOREIGN_SCOPES or (not QT_INCLUDES and re.match(r"Qt?[A-Z]|Qt$", scope)):
        return True
    if scope == "Qt":
        return re.search(r"\b" + re.escape(member) + r"\b", qt_namespace()) is not None
    if scope in ALL_DEFINED:
        files = defined_in(scope)
        # A class's members are declared in its header, and defined beside it.
        files += [p for p in CODE if p.rsplit("/", 1)[-1].split(".")[0].split("_")[0] == scope]
        return any(member in CODE_WORDS[p] for p in set(files))
    if is_qt(scope):
        header = qt_header(scope)
        if header is None:
            fail(where, f"names {scope}, which neither Kalvor nor Qt has")
            return True
        return re.search(r"\b" + re.escape(member) + r"\b", header) is not None
    if scope == "Ui":
        return member in ALL_DEFINED or member in ALL_WORDS
    fail(where, f"names {scope}::{member}, and {scope} is no class or namespace of the code")
    return True


QT_NAMESPACE = []


def qt_namespace():
    if not QT_NAMESPACE:
        texts = []
        for folder in QT_INCLUDES:
            header = os.path.join(folder, "QtCore", "qnamespace.h")
            if os.path.isfile(header):
                with open(header, encoding="utf-8", errors="replace") as f:
                    texts.append(f.read())
        QT_NAMESPACE.append("\n".join(texts))
    return QT_NAMESPACE[0]


SCOPED = re.compile(r"(?<![\w:$])[A-Za-z_]\w*(?:::~?[A-Za-z_]\w*)+")
CALL = re.compile(r"(?<![\w:.$/-])([A-Za-z_]\w*)\(\)")
TICKED = re.compile(r"`([^`\n]+)`")
# A name in backticks: a word (`value`, `Experiment`), camelCase, PascalCase,
# snake_case or Qt's; a JavaScript one may begin with $.
CODE_LIKE = re.compile(r"^(?:[a-z]+|[A-Z][a-z]+|[a-z]+[A-Z]\w*|[A-Z][a-z0-9]+[A-Z]\w*|Q[A-Z]\w+|(?=\w*[A-Za-z]{3})[A-Za-z]\w*_\w+)$")


def check_names(path, first, text):
    for match in SCOPED.finditer(text):
        parts = [part.lstrip("~") for part in match.group(0).split("::")]
        where = f"{path}:{line_of(text, match.start(), first)}"
        for scope, member in zip(parts, parts[1:]):
            if not known_member(scope, member, where):
                fail(where, f"names {scope}::{member}, which {scope} does not have")
            if scope in FOREIGN_SCOPES or scope == "Qt":
                break
    names = [(m.group(1), m.start()) for m in CALL.finditer(text)]
    for tick in TICKED.finditer(text):
        inner = tick.group(1).strip()
        inner = re.sub(r"\(\)$", "", inner).lstrip("$")
        if CODE_LIKE.match(inner):
            names.append((inner, tick.start()))
    for name, start in names:
        if name not in NOT_NAMES and not known(name):
            fail(f"{path}:{line_of(text, start, first)}", f"names {name}, which the code does not have")


# --- Sections named by their titles -------------------------------------
# A section named in quotes, "The quick loop" below, above, under or see it,
# or after the page it is in (docs/development.md ("The rooms of the
# program, and what each may use")), is a heading of that page.

HEADINGS = {}
for path in FILES:
    if path.endswith(".md"):
        HEADINGS[path] = {
            title
            for h in re.findall(r"^#+\s+(.*)$", read(path), re.M)
            # A heading is named with or without its date in brackets.
            for heading in [re.sub(r"\s+", " ", h.strip().rstrip("#").strip()).replace("`", "")]
            for title in (heading, re.sub(r"\s+\([^)]*\)$", "", heading))
        }
QUOTED = re.compile(r"[\"“]([A-Z][^\"”]{2,160}?)[\"”]")
PAGE_BEFORE = re.compile(r"([\w./-]+\.md)\]?(?:\([^)]*\))?\s*\(?$")
PAGE_AFTER = re.compile(r"^\s+in\s+\[?([\w./-]+\.md)")


def check_sections(path, first, text):
    for match in QUOTED.finditer(text):
        title = re.sub(r"\s+", " ", re.sub(r"\n\s*(#|//|\*)?", " ", match.group(1))).strip()
        before, after = text[:match.start()], text[match.end():]
        page = None
        if PAGE_AFTER.match(after):
            page = PAGE_AFTER.match(after).group(1)
        elif PAGE_BEFORE.search(before):
            page = PAGE_BEFORE.search(before).group(1)
        elif path.endswith(".md") and (re.match(r"^\s+(below|above)\b", after)
                                       or re.search(r"\b(under|see)\s+$", before)):
            page = path
        if page is None:
            continue
        folder = path.rsplit("/", 1)[0] if "/" in path else ""
        found = next((p for p in (page, f"{folder}/{page}") if p in HEADINGS), None)
        where = f"{path}:{line_of(text, match.start(), first)}"
        if found is None:
            fail(where, f"names the section \"{title}\" of {page}, which is not in the tree")
        elif title not in HEADINGS[found]:
            fail(where, f"names the section \"{title}\", which {found} does not have")


# The guides for the student and the teacher name files, but no code: what
# they set in backticks is a symbol of a formula (`v_k`) or what is typed.
GUIDES = re.compile(r"^docs/(navod|ucitel)[^/]*\.md$")


def check(path, first, text):
    check_paths(path, first, text)
    if not GUIDES.match(path):
        check_names(path, first, text)
    check_sections(path, first, text)


# The test's own cases: a comment in ui/widgets/Labels.cpp or a page in docs/
# that names each of these is, or is not, found stale.
CASES = [
    ("ui/widgets/Labels.cpp", "see ui/widgets/Labels.h", True),
    ("ui/widgets/Labels.cpp", "see ui/widgets/Label.h", False),
    ("ui/widgets/Labels.cpp", "beside it, Placement.h", True),
    ("ui/widgets/Labels.cpp", "beside it, Placements.h", False),
    ("ui/widgets/Labels.cpp", "kept by scripts/update-translations.sh", True),
    ("ui/widgets/Labels.cpp", "kept by scripts/update-translation.sh", False),
    ("ui/widgets/Labels.cpp", "translations/kalvor_<language>.ts", True),
    ("ui/widgets/Labels.cpp", "translations/kalvor_<language>.qs", True),  # no file's kind
    ("ui/widgets/Labels.cpp", "read out of the form (SettingsDialogValues.h)", True),
    ("ui/widgets/Labels.cpp", "the program bench/startup_phases", True),
    ("ui/widgets/Labels.cpp", "as SpinBox::setValue() does", True),
    ("ui/widgets/Labels.cpp", "as SpinBox::stepBy() does", False),
    ("ui/widgets/Labels.cpp", "kalvor::Experiment runs it", True),
    ("ui/widgets/Labels.cpp", "kalvor::Experiments runs it", False),
    ("ui/widgets/Labels.cpp", "QAbstractButton::clicked, as Qt has it", True),
    ("ui/widgets/Labels.cpp", "QAbstractButton::clickedd, as Qt has it", False),
    ("ui/widgets/Labels.cpp", "aligned by Qt::AlignLeft", True),
    ("ui/widgets/Labels.cpp", "aligned by Qt::AlignLefts", False),
    ("ui/widgets/Labels.cpp", "std::from_chars reads it", True),
    ("ui/widgets/Labels.cpp", "runGuarded() shows it", True),
    ("ui/widgets/Labels.cpp", "runGuardedd() shows it", False),
    ("ui/widgets/Labels.cpp", "the `MeasurementList` shows", True),
    ("ui/widgets/Labels.cpp", "the `MeasurementLists` shows", False),
    ("ui/widgets/Labels.cpp", "its `value`, as `QSpinBox` has it", True),
    ("ui/widgets/Labels.cpp", "its `valeu`, as `QSpinBox` has it", False),
    ("ui/widgets/Labels.cpp", "the library `kalvor_widgets`", True),
    ("ui/widgets/Labels.cpp", "the library `kalvor_widget`", False),
    ("ui/widgets/Labels.cpp", "`set -euo pipefail`, `--language hu`, `v_k`", True),  # no names
    ("ui/widgets/Labels.cpp", "see docs/development.md (\"The quick loop\")", True),
    ("ui/widgets/Labels.cpp", "see docs/development.md (\"The quick loops\")", False),
    ("docs/development.md", "as \"Translations\" below says", True),
    ("docs/development.md", "as \"Translation\" below says", False),
    ("docs/development.md", "a caption, \"Nastavenia\", is no section", True),
    ("docs/ucitel.en.md", "the terminal velocity `v_term`", True),
    ("docs/ucitel.en.md", "kept in ui/widgets/Labels.h", True),
    ("docs/ucitel.en.md", "kept in ui/widgets/Label.h", False),
]

for path, text, current in CASES:
    if not QT_INCLUDES and re.search(r"\bQ[A-Z]|\bQt::", text):
        continue  # Qt's names are looked up only in Qt's headers
    before = len(failures)
    check(path, 1, text)
    found = failures[before:]
    del failures[before:]
    if bool(found) == current:
        fail(f"the test's own case {text!r}", "found stale" if found else "not found stale")

for path, first, text in PROSE:
    check(path, first, text)

# --- Which room links which ---------------------------------------------
# docs/development.md says it once, in its table of the rooms: the libraries
# of Kalvor's own that the last column names outside parentheses are those
# the room's CMakeLists.txt links, and every library of logic/ and ui/ has
# its row.

PAGE = "docs/development.md"
ROW = re.compile(r"^\| `([^`]+)/` \| `(kalvor_\w+)` \|.*\| ([^|]*) \|$", re.M)
rooms = {}
page = read(PAGE)
for match in ROW.finditer(page):
    folder, library, links = match.groups()
    told = set(re.findall(r"kalvor_\w+", re.sub(r"\([^)]*\)", "", links)))
    rooms[library] = folder
    where = f"{PAGE}:{line_of(page, match.start(), 1)}"
    lists = f"{folder}/CMakeLists.txt"
    if lists not in CODE:
        fail(where, f"names {lists}, which is not in the tree")
        continue
    linked = set()
    for call in re.finditer(r"target_link_libraries\(\s*" + library + r"\b([^)]*)\)", CODE[lists]):
        linked |= set(re.findall(r"\bkalvor_\w+", call.group(1)))
    if told != linked:
        fail(where, f"{library} links {', '.join(sorted(linked)) or 'none of Kalvor'}, "
                    f"the table says {', '.join(sorted(told)) or 'none'}")
# A room's sources include the headers of its own folder and of the rooms it
# links, directly or through those, and no other room's.
links = {}
for library, folder in rooms.items():
    lists = CODE.get(f"{folder}/CMakeLists.txt", "")
    links[library] = set()
    for call in re.finditer(r"target_link_libraries\(\s*" + library + r"\b([^)]*)\)", lists):
        links[library] |= set(re.findall(r"\bkalvor_\w+", call.group(1)))


def reached(library, seen=None):
    seen = set() if seen is None else seen
    for linked in links.get(library, ()):
        if linked not in seen:
            seen.add(linked)
            reached(linked, seen)
    return seen


folders = sorted(rooms.items(), key=lambda room: -len(room[1]))  # ui/screenreader/ before ui/


def room_of(path):
    return next((library for library, folder in folders if path.startswith(folder + "/")), None)


# The program's entry, ui/app/main.cpp, is no room's: cmake/KalvorProgram.cmake
# builds it into the program with the libraries it links there.
PROGRAM_ENTRY = "ui/app/main.cpp"
program_links = set()
for call in re.finditer(r"target_link_libraries\(\s*\$\{target\}([^)]*)\)", CODE.get("cmake/KalvorProgram.cmake", "")):
    program_links |= set(re.findall(r"\bkalvor_\w+", call.group(1)))

for path in FILES:
    library = room_of(path)
    if library is None or not path.endswith((".h", ".cpp")):
        continue
    allowed = reached(library) | {library}
    if path == PROGRAM_ENTRY:
        allowed = set().union(*(reached(linked) | {linked} for linked in program_links))
    for header in re.findall(r'^#include "([^"]+)"', read(path), re.M):
        owners = {room_of(f) for f in FILE_SET if f.rsplit("/", 1)[-1] == header} - {None}
        if owners and not owners & allowed:
            fail(path, f"includes {header}, of {', '.join(sorted(owners))}, which {library} does not link")

for path, code in CODE.items():
    if path.startswith(("ui/", "logic/")) and path.endswith("CMakeLists.txt"):
        for library in re.findall(r"\b(?:qt_)?add_library\(\s*(kalvor_\w+)", code):
            if library not in rooms:
                fail(PAGE, f"the table of the rooms has no row for {library} ({path})")

def place(failure):
    where = failure.split(": ", 1)[0].rsplit(":", 1)
    return (where[0], int(where[1]) if len(where) > 1 and where[1].isdigit() else 0)


for failure in sorted(failures, key=place):
    print("FAIL:", failure)
print(f"{len(PROSE)} comments and pages read, {len(failures)} found stale")
sys.exit(1 if failures else 0)
