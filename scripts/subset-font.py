#!/usr/bin/python3
"""Cuts a font down to the characters Kalvor can show, under a new name.

Usage: subset-font.py FONT OUTPUT FAMILY [--text FILE]... [--qm FILE]...
                      [--beside CUT]

Keeps the glyphs of: printable ASCII, Latin-1 and Latin Extended-A (every
letter a student in Central Europe types into the list), the Greek letters
of physics notes, the typographic punctuation of Slovak texts, every
character of the given text FILEs (the forms, the program's sources, the
guides) and of every translation in the given Qt .qm FILEs.

With --beside, the font is a companion of the face CUT, made by this script
before: it keeps only the characters of the text and .qm FILEs that CUT
lacks (a language's own letters, such as Ukrainian's Cyrillic), and the
program loads it with that language alone. The result is a
modified version of the font, so it is renamed FAMILY, as the SIL Open Font
License asks of a font whose Reserved Font Name it carries; its licence and
copyright names stay, with a line saying what was changed.

Run by the build with Debian's python3 and its fontTools (python3-fonttools),
the library behind pyftsubset.
"""

import argparse
import struct
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# Printable ASCII, Latin-1's letters and signs, Latin Extended-A; the Greek
# letters; the dashes, quotes, ellipsis, bullets, primes, per mille and euro
# sign; the minus sign, the multiplication dot and the other signs of
# formulas; the replacement character, shown for what cannot be decoded.
RANGES = [
    (0x0020, 0x007E), (0x00A0, 0x00FF), (0x0100, 0x017F),
    (0x0391, 0x03A9), (0x03B1, 0x03C9),
    (0x2010, 0x2027), (0x2030, 0x2033), (0x2039, 0x203A), (0x20AC, 0x20AC),
    (0x2190, 0x2193), (0x2212, 0x2212), (0x2219, 0x221A), (0x221E, 0x221E),
    (0x2248, 0x2248), (0x2260, 0x2260), (0x2264, 0x2265),
    (0xFFFD, 0xFFFD),
]

QM_MAGIC = bytes.fromhex("3cb86418caef9c95cd211cbf60a1bddd")


def qm_translations(path):
    """Every translation in a Qt .qm file (its messages block, tag 0x69)."""
    data = open(path, "rb").read()
    if not data.startswith(QM_MAGIC):
        sys.exit(f"{path} is not a Qt translation file")
    texts = []
    pos = len(QM_MAGIC)
    while pos + 5 <= len(data):
        tag, length = data[pos], struct.unpack(">I", data[pos + 1:pos + 5])[0]
        block = data[pos + 5:pos + 5 + length]
        pos += 5 + length
        if tag != 0x69:
            continue
        i = 0
        while i < len(block):
            item = block[i]
            i += 1
            if item in (1, 5, 9):  # end of a message, obsolete markers
                continue
            if item not in (2, 3, 4, 6, 7, 8):
                sys.exit(f"{path}: unknown item {item} in a message")
            size = struct.unpack(">I", block[i:i + 4])[0]
            i += 4
            if size == 0xFFFFFFFF:  # a null string
                continue
            if item == 3:  # a translation, UTF-16 big-endian
                texts.append(block[i:i + size].decode("utf-16-be"))
            i += size
    if not texts:
        sys.exit(f"{path} holds no translations")
    return texts


def rename(font, family):
    """Names the font FAMILY wherever its names carry the old family."""
    names = font["name"]
    old = names.getDebugName(1)
    style = names.getDebugName(2) or "Regular"
    postscript = family.replace(" ", "") + "-" + style.replace(" ", "")
    full = family if style == "Regular" else f"{family} {style}"
    for record in names.names:
        if record.nameID in (1, 16):
            record.string = family
        elif record.nameID == 3:
            record.string = f"{postscript}; subset of {old}"
        elif record.nameID == 4:
            record.string = full
        elif record.nameID == 6:
            record.string = postscript
        elif record.nameID == 5:
            record.string = f"{record.toUnicode()}; subset for Kalvor"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("font")
    parser.add_argument("output")
    parser.add_argument("family")
    parser.add_argument("--text", action="append", default=[])
    parser.add_argument("--qm", action="append", default=[])
    parser.add_argument("--beside")
    args = parser.parse_args()

    wanted = set()
    if not args.beside:
        for first, last in RANGES:
            wanted.update(range(first, last + 1))
    for path in args.text:
        wanted.update(ord(c) for c in open(path, encoding="utf-8").read() if c.isprintable())
    for path in args.qm:
        for text in qm_translations(path):
            wanted.update(ord(c) for c in text if c.isprintable())
    if args.beside:
        wanted -= set(TTFont(args.beside).getBestCmap())
        wanted -= {ord(" ")}
        if not wanted:
            sys.exit(f"{args.beside} has every letter already: no companion is needed")

    font = TTFont(args.font)
    options = subset.Options()
    # Every name and language stays: the licence's texts among them.
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.name_legacy = True
    options.notdef_outline = True
    options.recalc_timestamp = False  # the same file from the same input
    options.drop_tables += ["FFTM"]  # FontForge's own timestamps
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(wanted))
    subsetter.subset(font)
    rename(font, args.family)
    font.save(args.output)


if __name__ == "__main__":
    main()
