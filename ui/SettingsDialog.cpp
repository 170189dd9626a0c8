#include "SettingsDialog.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPoint>
#include <QVariant>

#include "Fonts.h"
#include "Labels.h"
#include "Placement.h"

// A fixed dialog frame with the caption and a close box only, given at
// construction: changing the flags later re-creates the dialog's fonts.
TForm2::TForm2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint) {
  setupUi(this);
  ApplyFontPixelSizes(this);
  KeepLabelsFitted(this);
  // The form description keeps the dialog's place on the screen.
  move(property("screenPosition").toPoint());
  KeepOnScreenWhenShown(this);
  Button1->installEventFilter(this);
  connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
}

void TForm2::Show() {
  show();
  raise();
  activateWindow();
}

QString TForm2::DiameterText() const { return Edit1->text(); }
int TForm2::Distance() const { return SpinEdit1->Value(); }
int TForm2::TubeDiameter() const { return SpinEdit5->Value(); }
int TForm2::BallDensity() const { return SpinEdit2->Value(); }
int TForm2::LiquidDensity() const { return SpinEdit3->Value(); }
int TForm2::LiquidOption() const { return SpinEdit4->Value(); }

void TForm2::Button1Click() {
  // Taking the focus lets a spin box that is being edited put its value
  // back into its range before the dialog goes away.
  Button1->setFocus(Qt::OtherFocusReason);
  hide();
}

void TForm2::closeEvent(QCloseEvent* event) {
  event->ignore();
  hide();
}

void TForm2::reject() { hide(); }

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Button1 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Button1->click();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}
