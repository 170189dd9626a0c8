#pragma once
// Small helpers for the page's elements, as the screen reader's mirror makes
// and changes them from C++ (through Emscripten's val).

#include <QString>

#include <emscripten/val.h>

class PageElements final {
public:
  using val = emscripten::val;

  PageElements() = delete;

  // A JavaScript string of `text`: they go both ways as UTF-32 (wchar_t is 32
  // bits here), so every Slovak letter comes through whole.
  static val string(const QString& text);
  static QString toQString(const val& string);

  static val document();
  static val newElement(const char* tag);

  // Attributes and texts are set only when they change: a screen reader may
  // read a changed element again.
  static void setAttribute(val& element, const char* name, const QString& value);
  static void removeAttribute(val& element, const char* name);
  // Names are always set as text, never as markup.
  static void setText(val& element, const QString& text);

  // Puts `element` at `index` among `parent`'s children, moving it only when
  // it is elsewhere.
  static void placeAt(val& parent, val& element, int index);
};
