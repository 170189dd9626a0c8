#include "MainWindow.h"

#include <QGuiApplication>
#include <QLocale>
#include <QPainter>
#include <QPaintEvent>
#include <QRegion>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

#include <algorithm>

#include "Application.h"
#include "SettingsDialog.h"
#include "Fonts.h"
#include "Placement.h"
#include "SystemClock.h"

namespace {

const SystemClock wallClock;

// Far enough outside the window for any ball place; keeps Qt's geometry
// arithmetic clear of integer overflow for a ball that rose for hours.
constexpr std::int32_t kFarOutside = 1'000'000;

std::int64_t LowerMarkY(std::int32_t distanceCm) {
  return TForm1::UpperMarkY + std::int64_t{TForm1::PixelsPerCm} * distanceCm;
}

}  // namespace

// A frame with a minimise button and no maximise button. Given at
// construction: changing the flags later re-creates the window's fonts.
TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      Timer1(new QTimer(this)) {
  setupUi(this);
  ApplyFontPixelSizes(this);
  KeepLabelsFitted(this);
  // The stopwatch reading keeps to the column left of the tube.
  stopwatchDisplay_.emplace(Label2, Label3, Bevel1->x());
  move(property("screenPosition").toPoint());
  KeepOnScreenWhenShown(this);
  // At launch the focus is on the first control in tab order.
  Button2->setFocus();

  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(100);
  Timer1->setTimerType(Qt::PreciseTimer);

  connect(Button1, &QPushButton::clicked, this, [this] { Guarded(&TForm1::Button1Click); });
  connect(Button2, &QPushButton::clicked, this, [this] { Guarded(&TForm1::Button2Click); });
  connect(Button3, &QPushButton::clicked, this, [this] { Guarded(&TForm1::Button3Click); });
  connect(Timer1, &QTimer::timeout, this, [this] { Guarded(&TForm1::Timer1Timer); });
  connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &TForm1::OnFocusWindowChanged);
}

TForm1::~TForm1() = default;

void TForm1::SetSettings(TForm2* settings) { settings_ = settings; }

void TForm1::SetClock(const ClockSource* clock) { clock_ = clock; }

kalvor::ClockTime TForm1::Now() const { return (clock_ ? clock_ : &wallClock)->Now(); }

void TForm1::Guarded(void (TForm1::*handler)()) {
  try {
    (this->*handler)();
  } catch (...) {
    ShowErrorBox(this, CurrentErrorText());
  }
}

// The window runs FormActivate when it takes the focus over at launch or
// from the settings dialog, not when the user comes back from another program.
void TForm1::OnFocusWindowChanged(QWindow* now) {
  if (!now) return;
  const QWindow* previous = lastFocusWindow_;
  lastFocusWindow_ = now;
  if (now != windowHandle()) return;
  const bool fromSettings = settings_ && previous && previous == settings_->windowHandle();
  if (!activatedOnce_ || fromSettings) {
    activatedOnce_ = true;
    Guarded(&TForm1::FormActivate);
  }
}

void TForm1::FormActivate() {
  DrawMarks();
  markDistance_ = settings_->Distance();
}

void TForm1::Button1Click() {
  const kalvor::ClockTime now = Now();
  // Set the run up first: refused settings must leave everything as it was.
  const kalvor::RunReport report = kalvor::SetUpRun(
      fall_, random_, settings_->DiameterText().toStdString(), settings_->TubeDiameter(),
      settings_->BallDensity(), settings_->LiquidDensity(), settings_->LiquidOption(),
      QLocale().decimalPoint().toStdString());
  if (!report.Accepted) {
    ShowErrorBox(this, QString::fromStdString(report.Text));
    return;
  }
  startTime_ = now;
  kalvor::StopwatchReset(watch_);
  DrawMarks();
  // QTimer::start() would restart the period of a running timer.
  if (!Timer1->isActive()) Timer1->start();
  MoveBall(1);
  Memo1->AppendLine(QString::fromStdString(report.Text));
}

void TForm1::Timer1Timer() {
  tickTime_ = Now();
  const std::int32_t elapsed = kalvor::ElapsedMs(tickTime_, startTime_);
  if (const auto text = kalvor::StopwatchTick(watch_, tickTime_)) ShowStopwatch(*text);
  MoveBall(elapsed);
}

void TForm1::Button3Click() {
  if (const auto text = kalvor::StopwatchPress(watch_, Now())) ShowStopwatch(*text);
}

// The display's text is also its accessible name (the label has none of its
// own), so setting it tells a screen reader of the change.
void TForm1::ShowStopwatch(const std::string& text) {
  stopwatchDisplay_->SetNumber(QString::fromStdString(text));
}

// A ball lighter than the liquid rises: the part of it above the inside of
// the tube's top is not drawn, so it disappears at the tube's top instead of
// crossing the title.
void TForm1::ClipBallToTube() {
  const int tubeTop = Bevel1->y() + Bevel1->frameWidth();
  const QRect ball = Shape3->geometry();
  const int hidden = tubeTop - ball.top();
  if (hidden >= ball.height()) {
    Shape3->hide();
    return;
  }
  if (hidden > 0) {
    const QRegion visible(0, hidden, ball.width(), ball.height() - hidden);
    if (Shape3->mask() != visible) Shape3->setMask(visible);
  } else if (!Shape3->mask().isEmpty()) {
    Shape3->clearMask();
  }
  if (Shape3->isHidden()) Shape3->show();
}

void TForm1::Button2Click() { settings_->Show(); }

void TForm1::MoveBall(std::int32_t elapsedMs) {
  const kalvor::BallPlace place = kalvor::FallAt(fall_, elapsedMs);
  Shape3->move(std::clamp(place.Left, -kFarOutside, kFarOutside),
               std::clamp(place.Top, -kFarOutside, kFarOutside));
  ClipBallToTube();
  DrawMarks();
  if (place.Ended) Timer1->stop();
}

void TForm1::UpdateMarkRow(std::int64_t y) {
  if (y >= 0 && y < height()) update(MarkLeft, static_cast<int>(y), MarkWidth, 1);
}

// The marks are painted from the kept distance, so they survive the window
// being covered; DrawMarks takes the dialog's distance and repaints the rows.
void TForm1::DrawMarks() {
  const std::int32_t previous = markDistance_;
  const bool hadMarks = marksDrawn_;
  markDistance_ = settings_->Distance();
  marksDrawn_ = true;
  if (!hadMarks) UpdateMarkRow(UpperMarkY);
  if (hadMarks && previous == markDistance_) return;
  if (hadMarks) UpdateMarkRow(LowerMarkY(previous));
  UpdateMarkRow(LowerMarkY(markDistance_));
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Where the desktop does not activate a new window, FormActivate waits
  // for the first click; the marks are there from the start all the same.
  if (!marksDrawn_ && settings_) Guarded(&TForm1::DrawMarks);
}

void TForm1::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (!marksDrawn_) return;
  QPainter painter(this);
  // A one-pixel row as a filled rectangle, so it scales with the screen.
  const auto drawMark = [&](std::int64_t y) {
    if (y < 0 || y >= height()) return;
    painter.fillRect(MarkLeft, static_cast<int>(y), MarkWidth, 1, Qt::black);
  };
  drawMark(UpperMarkY);
  drawMark(LowerMarkY(markDistance_));
}
