#pragma once
// The settings dialog: every input of the experiment. It computes and checks
// nothing itself; the main window reads the values whenever it needs them.

#include <QDialog>
#include <QEvent>
#include <QString>

#include "ui_SettingsDialog.h"

class TForm2 : public QDialog, public Ui::TForm2 {
  Q_OBJECT
public:
  explicit TForm2(QWidget* parent = nullptr);

  // Makes the dialog visible, brings it to the front and activates it,
  // also when it is visible already. Modeless.
  void Show();

  // The settings, read from the controls at the moment of the call.
  QString DiameterText() const;  // nominal ball diameter, mm, as typed
  int Distance() const;          // lower mark below the upper one, cm
  int TubeDiameter() const;      // cm
  int BallDensity() const;       // kg/m3
  int LiquidDensity() const;     // kg/m3
  int LiquidOption() const;      // liquid number 1 to 18 (as read; may lie outside)

  // OK: takes the focus first, so a box being edited is limited, then hides.
  void Button1Click();

private:
  // The close box, the system's close command and Esc only hide the dialog:
  // it lives as long as the program.
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  // Enter on the focused OK button presses it (OK is not a default button,
  // so Enter elsewhere in the dialog presses nothing).
  bool eventFilter(QObject* watched, QEvent* event) override;
};
