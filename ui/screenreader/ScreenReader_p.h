#pragma once
// Inside the screen reader's support on the desktops
// (ScreenReader_desktop.cpp): how a moment of a run is told there.
//
// On the desktop the screen reader follows the keyboard's focus: it reads
// the button the student is on, and an error box, which takes the focus.
// The line that Start adds to the list and the stopwatch's reading change
// away from the focus, and a screen reader ignores those changes (Orca does).
// Qt 6.4 sends no announcements, so each of these is shown to it as a
// notification: an invisible widget of the notification role (given it by
// the factory in ScreenReader.cpp), shown again with each text. Orca speaks
// it ("notification 2.8 mm") and the focus stays where it was.

#include <QString>
#include <QWidget>

// Nothing to see and nothing to click: no size, outside every layout.
class ScreenReaderNotice final : public QWidget {
  Q_OBJECT
public:
  explicit ScreenReaderNotice(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("screenReaderNotice"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
  }

  // Hidden and shown again, so that the same words said twice are spoken twice.
  void say(const QString& text) {
    hide();
    setAccessibleName(text);
    show();
  }
};
