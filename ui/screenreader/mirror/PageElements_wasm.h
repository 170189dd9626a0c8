#pragma once
// Small helpers for the page's elements, as the screen reader's mirror makes
// and changes them from C++ (through Emscripten's val).

#include <QString>

#include <emscripten/val.h>

namespace page {

using emscripten::val;

// A JavaScript string of `text`: they go both ways as UTF-32 (wchar_t is 32
// bits here), so every Slovak letter comes through whole.
val string(const QString& text);
QString toQString(const val& string);

val document();
val newElement(const char* tag);

// Attributes and texts are set only when they change: a screen reader may
// read a changed element again.
void setAttribute(val& element, const char* name, const QString& value);
void removeAttribute(val& element, const char* name);
// Names are always set as text, never as markup.
void setText(val& element, const QString& text);

// Puts `element` at `index` among `parent`'s children, moving it only when
// it is elsewhere.
void placeAt(val& parent, val& element, int index);

}  // namespace page
