/*
 * Sorts Qt's accessible controls into the few kinds the mirror shows, and makes the bare page
 * element for a kind. The mirror asks for the kind first, makes the element when the control is
 * new or its kind has changed, and fills in names, values and states itself. The spoken word comes
 * from the role directly, not from the kind.
 */
#include "ScreenReaderRoles_wasm.h"

#include <QAccessible>
#include <QCoreApplication>

#include <string>

#include "PageElements_wasm.h"

using emscripten::val;

// Never gives Kind::Window: the mirror passes that itself for each top-level window.
ScreenReaderRoles::Kind ScreenReaderRoles::kindOf(QAccessibleInterface* control) {
  switch (control->role()) {
    case QAccessible::Button:
      return Kind::Button;
    case QAccessible::StaticText:
      return Kind::Text;
    case QAccessible::EditableText:
      return control->state().multiLine ? Kind::List : Kind::Field;
    case QAccessible::SpinBox:
      return Kind::Spin;
    case QAccessible::ComboBox:
      return Kind::Choice;
    default:
      // With no name there is nothing to say, so the mirror makes no element and puts the children
      // straight into the parent's. A named control with children becomes a group, one without
      // them an image.
      if (control->text(QAccessible::Name).isEmpty()) return Kind::Skip;
      return control->childCount() > 0 ? Kind::Group : Kind::Image;
  }
}

QString ScreenReaderRoles::roleWord(QAccessibleInterface* control) {
  switch (control->role()) {
    case QAccessible::Button:
      return QCoreApplication::translate("ScreenReaderRoles", "tlačidlo");
    case QAccessible::EditableText:
      return control->state().multiLine ? QCoreApplication::translate("ScreenReaderRoles", "zoznam")
                                        : QCoreApplication::translate("ScreenReaderRoles", "textové pole");
    case QAccessible::SpinBox:
      return QCoreApplication::translate("ScreenReaderRoles", "číselné pole");
    case QAccessible::ComboBox:
      return QCoreApplication::translate("ScreenReaderRoles", "rozbaľovací zoznam");
    case QAccessible::Dialog:
      return QCoreApplication::translate("ScreenReaderRoles", "dialógové okno");
    case QAccessible::Window:
    case QAccessible::AlertMessage:
      return QCoreApplication::translate("ScreenReaderRoles", "okno");
    // announceFocus drops the empty word, so a static text, for one, is announced by its name
    // alone.
    default:
      return {};
  }
}

val ScreenReaderRoles::newElementFor(Kind kind) {
  val element = val::null();
  // Works on the variable by reference, and that is null until a case assigns it: make the element
  // first, then set its role.
  const auto setRole = [&element](const char* role) {
    element.call<void>("setAttribute", val(std::string("role")), val(std::string(role)));
  };
  switch (kind) {
    case Kind::Window:
      element = PageElements::newElement("section");
      setRole("region");
      break;
    case Kind::Button:
      element = PageElements::newElement("button");
      element.set("type", val(std::string("button")));
      break;
    case Kind::Text:
      element = PageElements::newElement("p");
      break;
    case Kind::Field:
      element = PageElements::newElement("input");
      element.set("type", val(std::string("text")));
      break;
    case Kind::Spin:
      element = PageElements::newElement("div");
      setRole("spinbutton");
      // A div takes no focus by itself; -1 lets it be focused while keeping it out of the Tab
      // order.
      element.call<void>("setAttribute", val(std::string("tabindex")), val(std::string("-1")));
      break;
    case Kind::List:
      element = PageElements::newElement("ul");
      break;
    case Kind::Choice:
      element = PageElements::newElement("select");
      break;
    case Kind::Group:
      element = PageElements::newElement("div");
      setRole("group");
      break;
    case Kind::Image:
    case Kind::Skip:
      element = PageElements::newElement("div");
      setRole("img");
      break;
  }
  return element;
}
