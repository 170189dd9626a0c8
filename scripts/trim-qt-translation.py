#!/usr/bin/python3
"""Keeps of one of Qt's translations (qtbase_<language>.qm) only the texts
Kalvor can show: the context menus of its edit lines and list, the standard
buttons, what a screen reader is told of a control, the shortcuts' key names
in those menus, the layout's direction. Windows and the page carry the
result (a few kilobytes) instead of the whole file (over 100 kB).

Usage: trim-qt-translation.py LCONVERT INPUT.qm OUTPUT.qm
"""

import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

# Whole contexts Kalvor's windows use.
CONTEXTS = {
    "QLineEdit", "QWidgetTextControl", "QUnicodeControlCharacterMenu",  # context menus
    "QPlatformTheme", "QDialogButtonBox", "QMessageBox", "QDialog", "CloseButton",  # boxes, buttons
    "QAccessibleActionInterface", "QAccessibleButton", "QComboBox", "QAbstractSpinBox",  # screen readers
    "QWidget", "QGuiApplication", "QApplication", "QWhatsThisAction",
}
# Of the shortcuts' names, those the context menus show.
KEY_NAMES = {"Ctrl", "Shift", "Alt", "Meta", "Del", "Delete", "Ins", "Backspace", "Space", "Esc",
             "Tab", "Return", "Enter", "Home", "End", "+"}


def main():
    lconvert, source, target = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as folder:
        whole = os.path.join(folder, "whole.ts")
        kept = os.path.join(folder, "kept.ts")
        subprocess.run([lconvert, "-i", source, "-o", whole], check=True)
        tree = ET.parse(whole)
        root = tree.getroot()
        for context in list(root.iter("context")):
            name = context.findtext("name")
            if name == "QShortcut":
                for message in list(context.iter("message")):
                    if message.findtext("source") not in KEY_NAMES:
                        context.remove(message)
            elif name not in CONTEXTS:
                root.remove(context)
        tree.write(kept, encoding="utf-8", xml_declaration=True)
        subprocess.run([lconvert, "-i", kept, "-o", target], check=True)


if __name__ == "__main__":
    main()
