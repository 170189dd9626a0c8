/*
 * Reads and changes the page through val handles, comparing with what the page holds now before
 * most writes, so no copy of its state is kept here.
 */
#include "PageElements_wasm.h"

#include <string>

using emscripten::val;

val PageElements::string(const QString& text) { return val(text.toStdWString()); }

QString PageElements::toQString(const val& string) { return QString::fromStdWString(string.as<std::wstring>()); }

val PageElements::document() { return val::global("document"); }

val PageElements::newElement(const char* tag) {
  return document().call<val>("createElement", val(std::string(tag)));
}

void PageElements::setAttribute(val& element, const char* name, const QString& value) {
  // An absent attribute comes back as null, so that is tested before the conversion to a string.
  const val current = element.call<val>("getAttribute", val(std::string(name)));
  if (!current.isNull() && toQString(current) == value) return;
  element.call<void>("setAttribute", val(std::string(name)), string(value));
}

void PageElements::removeAttribute(val& element, const char* name) {
  element.call<void>("removeAttribute", val(std::string(name)));
}

void PageElements::setText(val& element, const QString& text) {
  if (toQString(element["textContent"]) == text) return;
  element.set("textContent", string(text));
}

void PageElements::placeAt(val& parent, val& element, int index) {
  // Undefined past the last child, where insertBefore with null appends. An element already there
  // is moved: C placed at 0 in A, B, C gives C, A, B.
  const val there = parent["children"][index];
  if (!there.isUndefined() && there.strictlyEquals(element)) return;
  parent.call<void>("insertBefore", element, there.isUndefined() ? val::null() : there);
}
