#include "MainWindow.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLocale>
#include <QPainter>
#include <QPaintEvent>
#include <QRegion>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

#include <algorithm>

#include "ErrorBox.h"
#include "Fonts.h"
#include "Language.h"
#include "LatinMnemonics.h"
#include "MainWindowCaptions.h"
#include "MarkSound.h"
#include "Numbers.h"
#include "Placement.h"
#include "ScreenReader.h"
#include "SettingsDialog.h"
#include "SystemClock.h"
#include "ui_MainWindow.h"

namespace {

const SystemClock wallClock;

// Far enough outside the window for any ball place; keeps Qt's geometry
// arithmetic clear of integer overflow for a ball that rose for hours.
constexpr std::int32_t FarOutside = 1'000'000;

// A button's caption as the user reads it: "&&" shows one "&", a lone "&"
// only marks the mnemonic.
QString shownCaption(const QString& caption) {
  QString shown;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&') && ++i == caption.size()) break;
    shown += caption[i];
  }
  return shown;
}

QString hundredths(std::int64_t hundredths) {
  return QString::fromStdString(kalvor::formatHundredths(hundredths, "."));
}

}  // namespace

// A frame with a minimise button and no maximise button (in a browser no
// frame: mainWindowFlags). Given at construction: changing the flags later
// re-creates the window's fonts.
MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent, mainWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                      Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                      Qt::WindowCloseButtonHint)),
      ui(std::make_unique<Ui::MainWindow>()),
      fallTimer_(new QTimer(this)),
      experiment_(setUpForm()) {
  keepLabelsFitted(this);
  // The stopwatch reading keeps to the column left of the tube.
  stopwatchDisplay_.emplace(ui->stopwatchReading, ui->unitLabel, ui->tubeFrame->x());
  move(property("screenPosition").toPoint());
  placeMainWindowWhenShown(this);
  // At launch the focus is on the first control in tab order.
  ui->settingsButton->setFocus();

  fallTimer_->setObjectName(QStringLiteral("fallTimer"));
  fallTimer_->setInterval(100);
  fallTimer_->setTimerType(Qt::PreciseTimer);

  // Alt+S and Alt+N on a Latin keyboard also where the captions' own
  // mnemonics are Cyrillic.
  latinMnemonics_ = new LatinMnemonics(this);
  latinMnemonics_->keep(ui->startButton, QString::fromUtf8(MainWindowForm::startButton));
  latinMnemonics_->keep(ui->settingsButton, QString::fromUtf8(MainWindowForm::settingsButton));

  connect(ui->startButton, &QPushButton::clicked, this, guardedSlot(this, &MainWindow::start));
  connect(ui->settingsButton, &QPushButton::clicked, this, guardedSlot(this, &MainWindow::showSettings));
  connect(ui->stopwatchButton, &QPushButton::clicked, this, guardedSlot(this, &MainWindow::toggleStopwatch));
  connect(fallTimer_, &QTimer::timeout, this, guardedSlot(this, &MainWindow::advanceFall));
  connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &MainWindow::focusWindowChanged);

  // Each language by its own name, so that a student finds their own
  // whichever language is shown.
  for (const Language& language : languages()) ui->languageBox->addItem(language.nativeName, language.code);
  Translations* translations = Translations::instance();
  showLanguageChosen(translations->shown());
  connect(ui->languageBox, &QComboBox::activated, this,
          [this](int index) { runGuarded(this, [this, index] { chooseLanguage(index); }); });
  connect(translations, &Translations::shownChanged, this, &MainWindow::showLanguageChosen);
  connect(translations, &Translations::unavailable, this,
          [this](const QString& code) { runGuarded(this, [this, &code] { languageUnavailable(code); }); });

  // A student who cannot see the window hears a click at each mark, and the
  // screen reader is told of the moments away from the focus. The sound is
  // made ready in the press of Start, which lists the run's line.
  auto* markSound = new MarkSound(this);
  connect(this, &MainWindow::markReached, markSound, &MarkSound::play);
  connect(this, &MainWindow::measurementListed, markSound, &MarkSound::prepare);
  if (ScreenReader* screenReader = ScreenReader::instance()) {
    screenReader->follow(this);
    connect(this, &MainWindow::measurementListed, screenReader,
            [this, screenReader](const QString& line) { screenReader->announce(this, line); });
    connect(this, &MainWindow::stopwatchStopped, screenReader, [this, screenReader](const QString& reading) {
      //: Said by a screen reader when the stopwatch stops: %1 is the
      //: reading and its unit's word, "2.44 sekundy".
      screenReader->announce(this, tr("Stopky: %1").arg(reading));
    });
  }
}

MainWindow::~MainWindow() = default;

// Called as the experiment, the window's last member, is made from the
// tube's scene: every other member is ready by then.
kalvor::TubeScene MainWindow::setUpForm() {
  applyFontPixelSizeWhenSet(this);
  ui->setupUi(this);
  applyFontPixelSizes(this);
  return ui->tubeFrame->scene(*ui->ball);
}

// Built when first needed, not with the window: the window's first paint
// does not wait for it. The dialog is the window's child: closing the window
// ends the program even while the dialog is open.
SettingsDialog* MainWindow::settingsDialog() {
  if (!settingsDialog_) settingsDialog_ = new SettingsDialog(this);
  return settingsDialog_;
}

kalvor::Settings MainWindow::settingsSet() const {
  return settingsDialog_ ? settingsDialog_->values() : SettingsDialog::formValues();
}

int MainWindow::markDistanceSet() const {
  return settingsDialog_ ? settingsDialog_->markDistance() : SettingsDialog::formValues().markDistance;
}

void MainWindow::setClock(const ClockSource* clock) { clock_ = clock; }

kalvor::ClockTime MainWindow::now() const { return (clock_ ? clock_ : &wallClock)->now(); }

// The window runs windowActivated when it takes the focus over at launch or
// from the settings dialog, not when the user comes back from another program.
void MainWindow::focusWindowChanged(QWindow* focused) {
  if (!focused) return;
  const QWindow* previous = lastFocusWindow_;
  lastFocusWindow_ = focused;
  if (focused != windowHandle()) return;
  const bool fromSettings = settingsDialog_ && previous && previous == settingsDialog_->windowHandle();
  if (!activatedOnce_ || fromSettings) {
    activatedOnce_ = true;
    runGuarded(this, [this] { windowActivated(); });
  }
}

void MainWindow::windowActivated() { drawMarks(); }

void MainWindow::start() {
  const kalvor::ClockTime startedAt = now();
  const kalvor::Settings settings = settingsSet();
  const std::int32_t marksWereAt = experiment_.markDistance();
  const kalvor::StartResult started =
      experiment_.start(settings, startedAt, QLocale().decimalPoint().toStdString());
  if (!started.report.accepted) {
    showErrorBox(this, refusalMessage(started.report.refused));
    return;
  }
  repaintMarks(marksWereAt);
  // QTimer::start() would restart the period of a running timer.
  if (!fallTimer_->isActive()) fallTimer_->start();
  placeBall(started.ball);
  const QString line = QString::fromStdString(started.report.text);
  ui->measurementList->appendLine(line);
  emit measurementListed(line);
}

void MainWindow::advanceFall() {
  const kalvor::ClockTime tickTime = now();
  const std::int32_t marksWereAt = experiment_.markDistance();
  const kalvor::TickResult tick = experiment_.tick(tickTime, markDistanceSet());
  if (tick.stopwatch) showStopwatch(*tick.stopwatch);
  placeBall(tick.ball);
  repaintMarks(marksWereAt);
  if (tick.reached.upper) emit markReached(kalvor::Mark::Upper);
  if (tick.reached.lower) emit markReached(kalvor::Mark::Lower);
}

// Only the second press gives a text: it stops the stopwatch.
void MainWindow::toggleStopwatch() {
  const auto text = experiment_.press(now());
  if (!text) return;
  showStopwatch(*text);
  // The unit as a screen reader says it ("sekundy"), not its symbol.
  const QString unit = ui->unitLabel->accessibleDescription();
  emit stopwatchStopped(QStringLiteral("%1 %2").arg(QString::fromStdString(*text),
                                                    unit.isEmpty() ? ui->unitLabel->text() : unit));
}

// The message names the field by its label in the settings dialog and says
// where the dialog is, by the caption of the button that opens it, so both
// read as the user sees them on the screen. The form's values are all
// accepted, so a refusal follows a value set in the dialog: the dialog is
// built by then, and its label is read as it shows now.
QString MainWindow::refusalMessage(const kalvor::Refusal& refusal) {
  const QString field = settingsDialog()->caption(refusal.field);
  const QString button = shownCaption(ui->settingsButton->text());
  switch (refusal.broken) {
    case kalvor::Rule::DecimalNumber:
      //: %1 is the field's label in the settings dialog, %2 the caption of
      //: the button that opens the dialog. The number is typed with a point
      //: in every language.
      return tr("Pole „%1“ v nastaveniach (tlačidlo „%2“) musí obsahovať číslo zapísané s desatinnou "
                "bodkou, napríklad 3.5.")
          .arg(field, button);
    case kalvor::Rule::BallFitsTube:
      //: %1 is the field's label, %2 the settings button's caption; %3 and
      //: %4 are diameters in millimetres, written with a point.
      return tr("Pole „%1“ v nastaveniach (tlačidlo „%2“) musí obsahovať priemer guľôčky aspoň %3 mm, "
                "menší ako priemer trubice (%4 mm).")
          .arg(field, button, hundredths(refusal.low), hundredths(refusal.high));
    case kalvor::Rule::Positive:
      //: %1 is the field's label, %2 the settings button's caption.
      return tr("Pole „%1“ v nastaveniach (tlačidlo „%2“) musí obsahovať celé číslo väčšie ako 0.")
          .arg(field, button);
    case kalvor::Rule::InRange:
      //: %1 is the field's label, %2 the settings button's caption; %3 to
      //: %4 is the range of the liquid's number.
      return tr("Pole „%1“ v nastaveniach (tlačidlo „%2“) musí obsahovať celé číslo od %3 do %4.")
          .arg(field, button)
          .arg(refusal.low)
          .arg(refusal.high);
  }
  return {};
}

// The display's text is also its accessible name (the label has none of its
// own), so setting it tells a screen reader of the change.
void MainWindow::showStopwatch(const std::string& text) {
  stopwatchDisplay_->setNumber(QString::fromStdString(text));
}

// A ball lighter than the liquid rises: the part of it above the inside of
// the tube's top is not drawn, so it disappears at the tube's top instead of
// crossing the title.
void MainWindow::clipBallToTube() {
  const int tubeTop = ui->tubeFrame->y() + ui->tubeFrame->frameWidth();
  const QRect shape = ui->ball->geometry();
  const int hidden = tubeTop - shape.top();
  if (hidden >= shape.height()) {
    ui->ball->hide();
    return;
  }
  if (hidden > 0) {
    const QRegion visible(0, hidden, shape.width(), shape.height() - hidden);
    if (ui->ball->mask() != visible) ui->ball->setMask(visible);
  } else if (!ui->ball->mask().isEmpty()) {
    ui->ball->clearMask();
  }
  if (ui->ball->isHidden()) ui->ball->show();
}

void MainWindow::showSettings() { settingsDialog()->showAndActivate(); }

void MainWindow::chooseLanguage(int index) {
  const QString code = ui->languageBox->itemData(index).toString();
  languagePicked_ = code;
  Translations* translations = Translations::instance();
  // Shown already (or at once, as on the desktop): kept now.
  if (translations->show(code) && translations->shown() == code) showLanguageChosen(code);
}

void MainWindow::showLanguageChosen(const QString& code) {
  const int index = ui->languageBox->findData(code);
  if (index >= 0) ui->languageBox->setCurrentIndex(index);
  if (code == languagePicked_) {
    rememberLanguage(code);
    languagePicked_.clear();
  }
}

void MainWindow::languageUnavailable(const QString& code) {
  languagePicked_.clear();
  showLanguageChosen(Translations::instance()->shown());
  QString name = code;
  for (const Language& language : languages())
    if (language.code == code) name = language.nativeName;
  //: %1 is the language's name in itself ("Magyar"). Said in a browser when
  //: the page could not fetch the language's file (the school's network is
  //: down, say); the program stays in the language it shows.
  showErrorBox(this, tr("Jazyk %1 sa nepodarilo načítať. Program zostáva v doterajšom jazyku; "
                        "skúste ho zvoliť znova, keď bude stránka pripojená.")
                         .arg(name));
}

// Every caption, name and description from the form in the language now
// shown; the labels fit their new texts. Nothing of the run changes.
void MainWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    ui->retranslateUi(this);
    fitLabels(this);
    if (latinMnemonics_) latinMnemonics_->update();
  }
  QWidget::changeEvent(event);
}

void MainWindow::placeBall(const kalvor::BallPlace& place) {
  ui->ball->move(std::clamp(place.left, -FarOutside, FarOutside),
                std::clamp(place.top, -FarOutside, FarOutside));
  clipBallToTube();
  if (place.ended) fallTimer_->stop();
}

QRect MainWindow::markRow(int y) const {
  return {ui->tubeFrame->x(), y, ui->tubeFrame->width(), 1};
}

void MainWindow::updateMarkRow(std::int64_t y) {
  if (y >= 0 && y < height()) update(markRow(static_cast<int>(y)));
}

// The marks are painted from the experiment's distance, so they survive the
// window being covered; drawMarks takes the dialog's distance and repaints
// the rows.
void MainWindow::drawMarks() {
  const std::int32_t marksWereAt = experiment_.markDistance();
  experiment_.setMarkDistance(markDistanceSet());
  repaintMarks(marksWereAt);
}

void MainWindow::repaintMarks(std::int32_t previous) {
  const kalvor::TubeScene& scene = experiment_.scene();
  const bool hadMarks = marksDrawn_;
  marksDrawn_ = true;
  if (!hadMarks) updateMarkRow(scene.upperMarkY);
  if (hadMarks && previous == experiment_.markDistance()) return;
  if (hadMarks) updateMarkRow(scene.lowerMarkY(previous));
  updateMarkRow(scene.lowerMarkY(experiment_.markDistance()));
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Where the desktop does not activate a new window, windowActivated waits
  // for the first click; the marks are there from the start all the same.
  if (!marksDrawn_) runGuarded(this, [this] { drawMarks(); });
}

void MainWindow::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (!marksDrawn_) return;
  QPainter painter(this);
  // A one-pixel row as a filled rectangle, so it scales with the screen.
  const auto drawMark = [&](std::int64_t y) {
    if (y < 0 || y >= height()) return;
    painter.fillRect(markRow(static_cast<int>(y)), Qt::black);
  };
  drawMark(experiment_.scene().upperMarkY);
  drawMark(experiment_.scene().lowerMarkY(experiment_.markDistance()));
}
