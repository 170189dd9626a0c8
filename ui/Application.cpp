#include "Application.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPointer>
#include <QTranslator>

#include <exception>

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  // Taskbars and docks find the installed desktop entry by this id and show
  // its icon; the windows carry the same icon themselves.
  setDesktopFileName(QStringLiteral("sk.kalvor.Kalvor"));
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/icons/kalvor-%1.png").arg(size), QSize(size, size));
  setWindowIcon(icon);
}

bool Application::LoadSlovakTranslation() {
  // Qt's translations folder where Qt is installed (Linux); otherwise the
  // copy the program carries as a resource (Windows has no such folder).
  auto* translator = new QTranslator(this);
  if (!translator->load(QStringLiteral("qtbase_sk"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
      !translator->load(QStringLiteral("qtbase_sk"), QStringLiteral(":/translations"))) {
    delete translator;
    return false;
  }
  return installTranslator(translator);
}

bool Application::notify(QObject* receiver, QEvent* event) {
  QString message;
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    message = CurrentErrorText();
  }
  // Shown from the event loop, not from inside whatever event failed.
  QMetaObject::invokeMethod(
      this, [message] { ShowErrorBox(QApplication::activeWindow(), message); },
      Qt::QueuedConnection);
  return false;
}

void ShowErrorBox(QWidget* parent, const QString& message) {
  // A handler that fails at every timer tick must not pile up boxes.
  static QPointer<QMessageBox> openBox;
  if (openBox && openBox->isVisible() && openBox->text() == message) return;
  auto* box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Chyba"), message,
                              QMessageBox::Ok, parent);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::ApplicationModal);
  box->show();
  openBox = box;
}

QString CurrentErrorText() {
  try {
    throw;
  } catch (const std::exception& error) {
    return QString::fromUtf8(error.what());
  } catch (...) {
    return QStringLiteral("Nastala neočakávaná chyba.");
  }
}
