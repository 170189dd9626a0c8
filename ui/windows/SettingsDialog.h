#pragma once
// The settings dialog: every input of the experiment. It computes and checks
// nothing itself; the main window reads the values whenever it needs them.

#include <QDialog>
#include <QEvent>
#include <QString>

#include <memory>

#include "Settings.h"

namespace Ui {
class SettingsDialog;
}

class SettingsDialog : public QDialog {
  Q_OBJECT
public:
  // What the controls read before the student changes anything: the form's
  // values, known without building the dialog.
  static const kalvor::Settings& formValues();

  explicit SettingsDialog(QWidget* parent = nullptr);
  ~SettingsDialog() override;

  // Makes the dialog visible, brings it to the front and activates it,
  // also when it is visible already. Modeless.
  void showAndActivate();

  // The settings, read from the controls at the moment of the call (the
  // liquid's number as set, also outside 1 to kalvor::LiquidCount).
  kalvor::Settings values() const;
  // The marks' distance alone (Settings::markDistance), which the marks
  // follow at every tick of a run.
  int markDistance() const;

  // A setting's caption as its label in the dialog shows it, without the
  // colon after it ("Priemer [mm]").
  QString caption(kalvor::Setting setting) const;

  // OK: takes the focus first, so a box being edited is limited, then hides.
  void confirm();

protected:
  void changeEvent(QEvent* event) override;

private:
  // The close box, the system's close command and Esc only hide the dialog:
  // it lives as long as the program.
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  // Enter on the focused OK button presses it (OK is not a default button,
  // so Enter elsewhere in the dialog presses nothing).
  bool eventFilter(QObject* watched, QEvent* event) override;

  const std::unique_ptr<Ui::SettingsDialog> ui;  // the form, SettingsDialog.ui
};
