#pragma once
// The main window's language box: a combo box whose list, a window of its
// own, is built when the student first opens it, not with the main window.
//
// Qt's combo box builds that window at its first font change, and the main
// window's font is set right after its form is: every start would pay for a
// list that most students never open. The box keeps the font change until
// the list is opened, and gives it to the list then.

#include <QComboBox>

class LanguageBox : public QComboBox {
  Q_OBJECT

public:
  explicit LanguageBox(QWidget* parent = nullptr);

  void showPopup() override;

  // Whether the list's window has been built.
  bool listBuilt() const;

protected:
  void changeEvent(QEvent* event) override;

private:
  bool fontChangeKept_ = false;
};
