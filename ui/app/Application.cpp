#include "Application.h"

#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <iterator>

#include "ErrorBox.h"
#include "Fonts.h"
#include "Language.h"
#include "ScreenReader.h"

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  // Taskbars and docks find the installed desktop entry by this id and show
  // its icon; the windows carry the same icon themselves.
  setDesktopFileName(QStringLiteral(KALVOR_APP_ID));
}

void Application::setUp() {
  Translations::instance()->show(startLanguage(arguments()));
  setProgramIcon();
  loadEmbeddedFonts();
  installFontSubstitutes();
  ScreenReader::installAccessibleInterfaces();
}

namespace {

// The program's icon, drawn at several sizes and kept as plain pixels
// (RGBA, 8 bits each, rows top to bottom) in uncompressed resources. Qt's
// icon from image files decodes every file as it is added, after loading
// every image plugin to look at it; X11 asks for every size when a window
// is shown, so here a size costs no more than copying its pixels, and only
// when it is asked for.
class ProgramIconEngine final : public QIconEngine {
public:
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
    const int side = nearest(std::max(size.width(), size.height()));
    const QResource pixels(QStringLiteral(":/icons/kalvor-%1.rgba").arg(side));
    if (pixels.compressionAlgorithm() != QResource::NoCompression ||
        pixels.size() != qint64{side} * side * 4)
      return {};
    const QImage image(pixels.data(), side, side, side * 4, QImage::Format_RGBA8888);
    QPixmap shown = QPixmap::fromImage(image);
    if (shown.size() != size) shown = shown.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (mode == QIcon::Disabled) {
      const QStyleOption option;
      return QApplication::style()->generatedIconPixmap(mode, shown, &option);
    }
    return shown;
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device()->devicePixelRatio();
    painter->drawPixmap(rect, pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state));
  }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = std::min({nearest(std::max(size.width(), size.height())), size.width(), size.height()});
    return {side, side};
  }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (int side : DrawnSides) sizes.append(QSize(side, side));
    return sizes;
  }

  QIconEngine* clone() const override { return new ProgramIconEngine; }
  QString key() const override { return QStringLiteral("KalvorProgramIcon"); }

private:
  // The sizes drawn, smallest first: those the build put in the resources
  // (KALVOR_ICON_SIZES; the page for browsers carries only the small ones its
  // title bars show).
  static constexpr int DrawnSides[] = {KALVOR_ICON_SIZES};

  // The smallest drawn size at least as large as asked, else the largest.
  static int nearest(int side) {
    for (int drawn : DrawnSides)
      if (drawn >= side) return drawn;
    return std::end(DrawnSides)[-1];
  }
};

}  // namespace

void Application::setProgramIcon() { setWindowIcon(QIcon(new ProgramIconEngine)); }

bool Application::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  // Nothing is looked up for the box until an event fails: it opens over
  // the window that is active then.
  runGuarded(nullptr, [&] { handled = QApplication::notify(receiver, event); });
  return handled;
}
