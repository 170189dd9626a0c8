#include "SettingsDialog.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPoint>
#include <QVariant>

#include "FieldNames.h"
#include "Fonts.h"
#include "Labels.h"
#include "Placement.h"
#include "SettingsDialogValues.h"
#include "ui_SettingsDialog.h"

// A fixed dialog frame with the caption and a close box only, given at
// construction: changing the flags later re-creates the dialog's fonts.
SettingsDialog::SettingsDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint),
      ui(std::make_unique<Ui::SettingsDialog>()) {
  applyFontPixelSizeWhenSet(this);
  ui->setupUi(this);
  applyFontPixelSizes(this);
  keepLabelsFitted(this);
  nameFieldsByLabels(this);
  // The form description keeps the dialog's place on the screen.
  move(property("screenPosition").toPoint());
  keepOnScreenWhenShown(this);
  ui->okButton->installEventFilter(this);
  connect(ui->okButton, &QPushButton::clicked, this, &SettingsDialog::confirm);
}

SettingsDialog::~SettingsDialog() = default;

void SettingsDialog::showAndActivate() {
  show();
  raise();
  activateWindow();
}

const kalvor::Settings& SettingsDialog::formValues() {
  static const kalvor::Settings values{
      .ballDiameter = SettingsDialogForm::diameterEdit,
      .markDistance = SettingsDialogForm::distanceSpin,
      .tubeDiameter = SettingsDialogForm::tubeSpin,
      .ballDensity = SettingsDialogForm::ballDensitySpin,
      .liquidDensity = SettingsDialogForm::liquidDensitySpin,
      .liquid = SettingsDialogForm::liquidSpin,
  };
  return values;
}

kalvor::Settings SettingsDialog::values() const {
  return {
      .ballDiameter = ui->diameterEdit->text().toStdString(),
      .markDistance = ui->distanceSpin->value(),
      .tubeDiameter = ui->tubeSpin->value(),
      .ballDensity = ui->ballDensitySpin->value(),
      .liquidDensity = ui->liquidDensitySpin->value(),
      .liquid = ui->liquidSpin->value(),
  };
}

int SettingsDialog::markDistance() const { return ui->distanceSpin->value(); }

QString SettingsDialog::caption(kalvor::Setting setting) const {
  const QLabel* label = nullptr;
  switch (setting) {
    case kalvor::Setting::BallDiameter: label = ui->diameterLabel; break;
    case kalvor::Setting::TubeDiameter: label = ui->tubeLabel; break;
    case kalvor::Setting::BallDensity: label = ui->ballDensityLabel; break;
    case kalvor::Setting::Liquid: label = ui->liquidLabel; break;
  }
  return label ? fieldName(label) : QString();
}

void SettingsDialog::confirm() {
  // Taking the focus lets a spin box that is being edited put its value
  // back into its range before the dialog goes away.
  ui->okButton->setFocus(Qt::OtherFocusReason);
  hide();
}

// The form's texts in the language now shown; what the student typed stays.
void SettingsDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    ui->retranslateUi(this);
    fitLabels(this);
  }
  QDialog::changeEvent(event);
}

void SettingsDialog::closeEvent(QCloseEvent* event) {
  event->ignore();
  hide();
}

void SettingsDialog::reject() { hide(); }

bool SettingsDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui->okButton && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      ui->okButton->click();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}
