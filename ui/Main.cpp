#include "Main.h"

#include <QGuiApplication>
#include <QLocale>
#include <QPainter>
#include <QPaintEvent>
#include <QTimer>
#include <QWindow>

#include <algorithm>

#include "Application.h"
#include "Data.h"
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

TForm1::TForm1(QWidget* parent) : QWidget(parent), Timer1(new QTimer(this)) {
  setupUi(this);
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  move(property("screenPosition").toPoint());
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
  Memo1->appendPlainText(QString::fromStdString(report.Text));
}

void TForm1::Timer1Timer() {
  tickTime_ = Now();
  const std::int32_t elapsed = kalvor::ElapsedMs(tickTime_, startTime_);
  if (const auto text = kalvor::StopwatchTick(watch_, tickTime_))
    Label2->setText(QString::fromStdString(*text));
  MoveBall(elapsed);
}

void TForm1::Button3Click() {
  if (const auto text = kalvor::StopwatchPress(watch_, Now()))
    Label2->setText(QString::fromStdString(*text));
}

void TForm1::Button2Click() { settings_->Show(); }

void TForm1::MoveBall(std::int32_t elapsedMs) {
  const kalvor::BallPlace place = kalvor::FallAt(fall_, elapsedMs);
  Shape3->move(std::clamp(place.Left, -kFarOutside, kFarOutside),
               std::clamp(place.Top, -kFarOutside, kFarOutside));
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
