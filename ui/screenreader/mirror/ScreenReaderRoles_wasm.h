#pragma once
// How the screen reader's mirror shows each control of the program in the
// page: which element stands for it, and the word a screen reader says of
// its role.

#include <QString>

#include <emscripten/val.h>

class QAccessibleInterface;

class ScreenReaderRoles final {
public:
  ScreenReaderRoles() = delete;

  // How a control is mirrored.
  enum class Kind { Window, Button, Text, Field, Spin, List, Choice, Group, Image, Skip };

  static Kind kindOf(QAccessibleInterface* control);

  // What a screen reader says of a control when the keyboard moves to it.
  static QString roleWord(QAccessibleInterface* control);

  // A new element of the page for a control of that kind.
  static emscripten::val newElementFor(Kind kind);
};
