// The error box, and the guard that shows in it what escapes a handler.

#include "ErrorBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>

#include <exception>

namespace {

// The message of the error being handled; call it only inside a catch block.
QString caughtErrorText() {
  try {
    throw;
  } catch (const std::exception& error) {
    return QString::fromUtf8(error.what());
  } catch (...) {
    return QCoreApplication::translate("ErrorBox", "Nastala neočakávaná chyba.");
  }
}

}  // namespace

void showCaughtError(QWidget* window) {
  const QString message = caughtErrorText();
  const QPointer<QWidget> parent = window;
  QMetaObject::invokeMethod(
      qApp, [parent, message] { showErrorBox(parent ? parent.data() : QApplication::activeWindow(), message); },
      Qt::QueuedConnection);
}

void showErrorBox(QWidget* parent, const QString& message) {
  // A handler that fails at every timer tick must not pile up boxes.
  static QPointer<QMessageBox> openBox;
  if (openBox && openBox->isVisible() && openBox->text() == message) return;
  auto* box = new QMessageBox(QMessageBox::Critical, QCoreApplication::translate("ErrorBox", "Chyba"), message,
                              QMessageBox::Ok, parent);
  // The message may quote what the student typed: shown as it is, never as markup.
  box->setTextFormat(Qt::PlainText);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::ApplicationModal);
  box->show();
  openBox = box;
}
