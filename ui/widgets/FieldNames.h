#pragma once
// A field is named by its label, the label whose buddy it is: what a screen
// reader says of the field is the label's caption as the window shows it,
// without the colon and blanks after it ("Priemer [mm]: " names its field
// "Priemer [mm]"), in every language, so that one translated text names
// both. Qt itself would name the field by the whole caption, colon and all.

#include <QString>

class QLabel;
class QWidget;

// A label's caption as the name of its field: its text without the blanks
// around it and the colon at its end.
QString fieldName(const QLabel* label);

// Names each field of the window that one of its labels has as its buddy
// (in the window's form), now and again whenever the window's language
// changes (after the window has retranslated its labels). The labels keep
// no buddy: a screen reader hears the fields and the labels as it would
// without one.
void nameFieldsByLabels(QWidget* window);
